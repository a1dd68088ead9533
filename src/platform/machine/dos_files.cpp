// DOS file handles and streams.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/machine/dos.h"
#include "platform/machine/dos_internal.h"
#include "platform/machine/machine.h"

namespace dos {

namespace {

constexpr Handle kFirstHandle = 5;  // 0-4 belong to the standard devices, as under DOS
// The programs read their files a few bytes at a time (a text up to its terminator byte by
// byte): each handle reads ahead this much at once.
constexpr std::size_t kReadAheadBytes = 4096;

machine::DosState& state() { return machine::active().dos(); }

machine::OpenFile* fileOf(Handle handle) {
  auto& handles = state().handles;
  const long index = static_cast<long>(handle) - kFirstHandle;
  if (index < 0 || index >= static_cast<long>(handles.size())) return nullptr;
  machine::OpenFile& file = handles[static_cast<std::size_t>(index)];
  return file.descriptor >= 0 ? &file : nullptr;
}

Handle addHandle(int descriptor) {
  auto& handles = state().handles;
  std::size_t index = 0;
  while (index < handles.size() && handles[index].descriptor >= 0) ++index;
  if (index == handles.size()) handles.emplace_back();
  machine::OpenFile& file = handles[index];
  file.descriptor = descriptor;
  file.bufferStart = 0;
  file.bufferFill = file.bufferAt = 0;
  return kFirstHandle + static_cast<Handle>(index);
}

// Reads until the count is read or the file ends; the count, or -1 when nothing could be read.
long readFully(int descriptor, std::uint8_t* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(descriptor, into + done, count - done);
    if (got < 0) return done > 0 ? static_cast<long>(done) : -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

// The buffer is empty from the program's position on: what follows is read into it afresh.
long refill(machine::OpenFile& file) {
  file.bufferStart += static_cast<std::int64_t>(file.bufferFill);
  file.bufferFill = file.bufferAt = 0;
  if (file.buffer.size() < kReadAheadBytes) file.buffer.resize(kReadAheadBytes);
  const long got = readFully(file.descriptor, file.buffer.data(), kReadAheadBytes);
  if (got > 0) file.bufferFill = static_cast<std::size_t>(got);
  return got;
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
  machine::OpenFile* file = fileOf(handle);
  if (!file) return -1;
  if (count == 0) return 0;
  auto* into = static_cast<std::uint8_t*>(buffer);
  // Most reads are of a few bytes that the buffer holds already.
  if (count <= file->bufferFill - file->bufferAt) {
    std::memcpy(into, file->buffer.data() + file->bufferAt, count);
    file->bufferAt += count;
    return static_cast<long>(count);
  }
  std::size_t done = 0;
  while (done < count) {
    if (file->bufferAt == file->bufferFill) {
      // A long read goes straight into the program's buffer.
      if (count - done >= kReadAheadBytes) {
        file->bufferStart += static_cast<std::int64_t>(file->bufferFill);
        file->bufferFill = file->bufferAt = 0;
        const long got = readFully(file->descriptor, into + done, count - done);
        if (got > 0) file->bufferStart += got;
        if (got < 0) return done > 0 ? static_cast<long>(done) : -1;
        return static_cast<long>(done) + got;
      }
      const long got = refill(*file);
      if (got < 0) return done > 0 ? static_cast<long>(done) : -1;
      if (got == 0) break;
    }
    const std::size_t taken = std::min(count - done, file->bufferFill - file->bufferAt);
    std::memcpy(into + done, file->buffer.data() + file->bufferAt, taken);
    file->bufferAt += taken;
    done += taken;
  }
  return static_cast<long>(done);
}

long write(Handle handle, const void* buffer, std::size_t count) {
  machine::OpenFile* file = fileOf(handle);
  if (!file) return -1;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(file->descriptor, static_cast<const char*>(buffer) + done, count - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  file->bufferStart += static_cast<std::int64_t>(done);  // a file written is never read ahead
  return done > 0 || count == 0 ? static_cast<long>(done) : -1;
}

// A position inside what the buffer holds moves in it; any other reads afresh from there.
std::int64_t seek(Handle handle, std::int64_t offset, Origin origin) {
  machine::OpenFile* file = fileOf(handle);
  if (!file) return -1;
  const std::int64_t held = static_cast<std::int64_t>(file->bufferFill);
  if (origin != Origin::End) {
    const std::int64_t position = file->bufferStart + static_cast<std::int64_t>(file->bufferAt);
    const std::int64_t target = origin == Origin::Current ? position + offset : offset;
    if (target >= file->bufferStart && target <= file->bufferStart + held) {
      file->bufferAt = static_cast<std::size_t>(target - file->bufferStart);
      return target;
    }
  }
  const std::int64_t target =
      origin == Origin::End ? ::lseek64(file->descriptor, offset, SEEK_END)
      : origin == Origin::Current
          ? ::lseek64(file->descriptor, file->bufferStart + static_cast<std::int64_t>(file->bufferAt) + offset,
                      SEEK_SET)
          : ::lseek64(file->descriptor, offset, SEEK_SET);
  if (target < 0) return -1;  // a failed seek moves nothing
  file->bufferStart = target;
  file->bufferFill = file->bufferAt = 0;
  return target;
}

std::int64_t tell(Handle handle) { return seek(handle, 0, Origin::Current); }

std::int64_t length(Handle handle) {
  const machine::OpenFile* file = fileOf(handle);
  struct stat64 info {};
  if (!file || fstat64(file->descriptor, &info) != 0) return -1;
  return info.st_size;
}

int close(Handle handle) {
  machine::OpenFile* file = fileOf(handle);
  if (!file) return -1;
  ::close(file->descriptor);
  file->descriptor = -1;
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
