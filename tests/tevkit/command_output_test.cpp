// What tevkit writes to the terminal: a command's help is that command's alone, and a long
// render tells its progress in one line written over on a terminal, and not at all into a
// pipe.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "demo_data.h"
#include "support/temp_directory.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CommandHelp, IsThatCommandsAlone) {
  for (const char* command : {"build", "dump", "check", "import", "new", "results", "plot", "render"}) {
    std::string told;
    EXPECT_EQ(tevkittest::runTevkit(std::string(command) + " --help", &told), 0) << command;
    EXPECT_EQ(told.rfind(std::string("usage: tevkit ") + command + " ", 0), 0u) << told;
    EXPECT_EQ(count(told, "usage:"), 1) << told;
    const bool namesAFormat = std::string(command) == "build" || std::string(command) == "dump";
    EXPECT_EQ(told.find("formats: incident") != std::string::npos, namesAFormat) << told;
  }
}

// The command run with a terminal as its standard output and error; all it wrote there.
std::string onATerminal(const std::string& command) {
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string written;
  if (child < 0) return written;
  char buffer[4096];
  // The terminal reads as ended (EIO) once the command has closed it.
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
    written.append(buffer, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  return written;
}

TEST(RenderProgress, OneLineWrittenOverOnATerminalNoneIntoAPipe) {
  support::TempDirectory dir;
  const std::string render = (support::buildDirectory() / "tools" / "tevkit" / "tevkit").string() + " render '" +
                             (tevkittest::demoData() / "y42_01.df").string() + "' '" + dir.path().string() +
                             "' --force";
  const std::string terminal = onATerminal(render);
  EXPECT_GE(count(terminal, "\rtevkit render: record "), 1) << terminal;
  EXPECT_EQ(count(terminal, "\n"), 1) << "a line for each frame: " << terminal;
  EXPECT_NE(terminal.find("frames of records 0 to "), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("record 5 at"), std::string::npos) << terminal;

  std::string piped;
  ASSERT_EQ(tevkittest::runTevkit("render '" + (tevkittest::demoData() / "y42_01.df").string() + "' '" +
                                      dir.path().string() + "' --force",
                                  &piped),
            0)
      << piped;
  EXPECT_EQ(piped.find('\r'), std::string::npos) << piped;
  EXPECT_EQ(count(piped, "\n"), 1) << piped;
}

}  // namespace
