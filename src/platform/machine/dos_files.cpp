// DOS file handles and streams.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/machine/dos.h"
#include "platform/machine/dos_internal.h"
#include "platform/machine/machine.h"

namespace dos {

namespace {

constexpr Handle kFirstHandle = 5;  // 0-4 belong to the standard devices, as under DOS

machine::DosState& state() { return machine::active().dos(); }

int descriptorOf(Handle handle) {
  const auto& handles = state().handles;
  const long index = static_cast<long>(handle) - kFirstHandle;
  if (index < 0 || index >= static_cast<long>(handles.size())) return -1;
  return handles[static_cast<std::size_t>(index)];
}

Handle addHandle(int descriptor) {
  auto& handles = state().handles;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (handles[i] < 0) {
      handles[i] = descriptor;
      return kFirstHandle + static_cast<Handle>(i);
    }
  }
  handles.push_back(descriptor);
  return kFirstHandle + static_cast<Handle>(handles.size() - 1);
}

// A file the program created earlier is found in the scratch folder first, else the data
// directory's own file of that name is read.
int openForReading(std::string_view name) {
  const auto location = locate(name);
  if (!location) return -1;
  if (const int scratch = state().scratch.existingDirectory(); scratch >= 0) {
    const int descriptor = openRegularFile(scratch, location->scratchName.c_str());
    if (descriptor >= 0) return descriptor;
  }
  return location->exists ? openRegularFile(AT_FDCWD, location->path.c_str()) : -1;
}

// A new file in the scratch folder, never a file of the data directory: one left from
// earlier under that name is removed, and the new one is made exclusively.
int createInScratch(std::string_view name) {
  const auto location = locate(name);
  if (!location) return -1;
  std::error_code error;
  if (location->exists && std::filesystem::is_directory(location->path, error)) return -1;
  const int scratch = state().scratch.directory();
  if (scratch < 0) return -1;
  unlinkat(scratch, location->scratchName.c_str(), 0);
  return openat(scratch, location->scratchName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

Handle open(std::string_view name) {
  const int descriptor = openForReading(name);
  return descriptor < 0 ? -1 : addHandle(descriptor);
}

Handle create(std::string_view name) {
  const int descriptor = createInScratch(name);
  return descriptor < 0 ? -1 : addHandle(descriptor);
}

long read(Handle handle, void* buffer, std::size_t count) {
  const int descriptor = descriptorOf(handle);
  if (descriptor < 0) return -1;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(descriptor, static_cast<char*>(buffer) + done, count - done);
    if (got < 0) return done > 0 ? static_cast<long>(done) : -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

long write(Handle handle, const void* buffer, std::size_t count) {
  const int descriptor = descriptorOf(handle);
  if (descriptor < 0) return -1;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(descriptor, static_cast<const char*>(buffer) + done, count - done);
    if (put <= 0) return done > 0 ? static_cast<long>(done) : -1;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

std::int64_t seek(Handle handle, std::int64_t offset, Origin origin) {
  const int descriptor = descriptorOf(handle);
  if (descriptor < 0) return -1;
  const int whence = origin == Origin::Start ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
  return ::lseek64(descriptor, offset, whence);
}

std::int64_t tell(Handle handle) { return seek(handle, 0, Origin::Current); }

std::int64_t length(Handle handle) {
  const int descriptor = descriptorOf(handle);
  struct stat64 info {};
  if (descriptor < 0 || fstat64(descriptor, &info) != 0) return -1;
  return info.st_size;
}

int close(Handle handle) {
  const int descriptor = descriptorOf(handle);
  if (descriptor < 0) return -1;
  ::close(descriptor);
  state().handles[static_cast<std::size_t>(handle - kFirstHandle)] = -1;
  return 0;
}

int remove(std::string_view name) {
  // Only the program's own files go: the data directory is never written.
  const auto location = locate(name);
  const int scratch = state().scratch.existingDirectory();
  if (!location || scratch < 0) return -1;
  return unlinkat(scratch, location->scratchName.c_str(), 0) == 0 ? 0 : -1;
}

std::FILE* openStream(std::string_view name, const char* mode) {
  const bool writing = std::strchr(mode, 'w') != nullptr;
  if (!writing && mode[0] != 'r') return nullptr;
  const int descriptor = writing ? createInScratch(name) : openForReading(name);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = fdopen(descriptor, mode);
  if (!stream) {
    ::close(descriptor);
    return nullptr;
  }
  state().streams.push_back(stream);
  return stream;
}

int closeStream(std::FILE* stream) {
  auto& streams = state().streams;
  for (auto it = streams.begin(); it != streams.end(); ++it) {
    if (*it == stream) {
      streams.erase(it);
      return std::fclose(stream);
    }
  }
  return -1;
}

void closeAllStreams() {
  for (std::FILE* stream : state().streams) std::fclose(stream);
  state().streams.clear();
}

char* readTextLine(char* buffer, int size, std::FILE* stream) {
  if (size <= 0) return nullptr;
  int length = 0;
  while (length < size - 1) {
    const int c = std::fgetc(stream);
    if (c == EOF) break;
    if (c == kTextEndMark) {
      std::ungetc(c, stream);  // the text stays ended for the next read
      break;
    }
    if (c == '\r') {
      const int next = std::fgetc(stream);
      if (next == '\n') {
        buffer[length++] = '\n';
        break;
      }
      if (next != EOF) std::ungetc(next, stream);
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (length == 0) return nullptr;
  buffer[length] = '\0';
  return buffer;
}

void removeLeftoverFiles(machine::DosState& state) { state.scratch.remove(); }

std::uint8_t readConsoleCharacter() { return machine::active().keyboard().readConsoleCharacter(); }

void* allocate(std::size_t bytes) { return machine::active().memory().allocate(bytes); }

void release(void* block) { machine::active().memory().release(block); }

}  // namespace dos
