#pragma once
// DOS services of the machine. The data came from DOS, so names are found without regard
// to case ("TEV.PDF" and "tev.pdf" are one file) and "\" separates directories. Names are
// taken relative to the current directory, the data directory: an absolute name, a drive,
// a ".." part or a symbolic link leading out is refused, so no name from a data file reaches
// outside it, and only regular files open (a pipe or a device is not found). The data
// directory is never written: the files a program creates live in the run's scratch folder,
// where later opens of the same name find them first.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace machine {
struct SharedState;
}

namespace dos {

using Handle = int;  // never 0, which the programs keep for "no file"

enum class Origin { Start = 0, Current = 1, End = 2 };

Handle open(std::string_view name);                         // read-only; -1 when it cannot be opened
Handle create(std::string_view name);                       // write-only, a new empty file; -1 on failure
long read(Handle handle, void* buffer, std::size_t count);  // bytes read, -1 on error
long write(Handle handle, const void* buffer, std::size_t count);
// Positions are 64-bit on every build.
std::int64_t seek(Handle handle, std::int64_t offset, Origin origin);  // the new position, -1 on error
std::int64_t tell(Handle handle);
std::int64_t length(Handle handle);
int close(Handle handle);           // 0, or -1 for a handle that is not open
int remove(std::string_view name);  // 0, or -1; only files the program created go

// C streams on DOS names; modes as for fopen, reading ("rb", "r") or writing ("wb").
std::FILE* openStream(std::string_view name, const char* mode);
int closeStream(std::FILE* stream);
void closeAllStreams();
// The end-of-file mark of DOS text files (Ctrl-Z): text mode reads nothing after it.
inline constexpr int kTextEndMark = 0x1A;
// One line of a text file as DOS text mode gives it: CR LF ends a line, and the text ends at
// the end of the file or at its end-of-file mark. Reads at most size - 1 bytes, keeps the
// '\n' like fgets; nullptr at the end of the text.
char* readTextLine(char* buffer, int size, std::FILE* stream);

namespace attribute {
inline constexpr std::uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, Directory = 0x10, Archive = 0x20;
}

struct FindData {
  char name[13] = {};  // 8.3 name as the directory holds it
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  std::vector<std::string> matches;  // the search's results, in order
  std::size_t next = 0;
};

// Directory search: normal files, and directories when asked for with attribute::Directory.
// Only 8.3 names are seen. Results come in name order, without regard to case.
// Returns 0 when a file was found, non-zero when there are no more.
int findFirst(std::string_view mask, std::uint8_t attributes, FindData& data);
int findNext(FindData& data);
// DOS mask matching of 8.3 names: '?' any character (or none at the end of a part),
// '*' the rest of the part; without regard to case.
bool matchesMask(std::string_view mask, std::string_view name);
bool isShortName(std::string_view name);

// Starts a program with its arguments (argument 0 first) and waits for it; the program
// shares this machine's screen, keyboard and clock. No shell is involved. Returns its exit
// status, or -1 when it cannot be started. A DOS program name "X.EXE" is the program x
// installed beside the running one; nothing in the data directory is ever started.
int spawnAndWait(std::string_view program, std::span<const std::string> arguments);
// In a child program: SIGHUP comes when the parent program ends before it (is killed), or at
// once when it already has.
void hangUpWithParent(const machine::SharedState& shared);

// The program's end with its exit code, its own teardown done: standard output flushed, then
// the run ends through its owner, the session.
[[noreturn]] void exitProgram(int exitCode);
// The teardown of a run that ends from outside the program (the window closed, a signal, the
// key script used up), given the exit code the run ends with.
void setOutsideEndTeardown(std::function<void(int exitCode)> teardown);

struct TimeOfDay {
  std::uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};
TimeOfDay getTime();
bool setTime(TimeOfDay time);  // false for a time that is not one
// The BIOS tick count at a valid time of day, rounded up to a whole tick, so that the time
// read back is never earlier than the time set.
std::uint32_t biosTicksOf(TimeOfDay time);

// Console input without echo: a character; an extended key gives 0, then its scan code.
std::uint8_t readConsoleCharacter();

// Memory from the machine's heap; nullptr when none can be had.
void* allocate(std::size_t bytes);
void release(void* block);

// Whether a host path lies in the data directory (the current directory) or under it.
// Symbolic links are followed only as far as they stay inside it: a link whose target does
// not exist leads nowhere. A path that does not exist yet is judged by where it would be.
bool insideDataDirectory(const std::filesystem::path& path);

// The host path of an existing DOS name (a file or a directory), if it names one inside the
// current directory or a file the program created.
std::optional<std::filesystem::path> resolve(std::string_view name);

}  // namespace dos
