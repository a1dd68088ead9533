// tevkit: makes, checks and reads every data file of the replay and test programs.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "commands.h"
#include "common/source_text.h"

namespace {

// Shown in the general usage and in the --help of a command whose usage line has the word FORMAT.
// More text follows it in the general usage, so it has to end with a newline.
constexpr const char* kFormats =
    "formats: incident (.df), pages (.tdf), library (.pdf), sounds (.snd), cases (.cdf),\n"
    "         questions (tevquiz.dat), clip (the raw samples of a sound index entry)\n";

// One row of the command table. run() finds the row by name, checks the options against it, and
// hands the parsed options to the row's function.
struct Command {
  const char* name;
  // Gives the program's exit status. It is called without a check for null, so each row must have
  // one.
  int (*run)(const tevkit::Options&);
  const char* usage;
  const char* help;
  const char* options;  // the options it takes, each between spaces
};

// The order here is the order of the general usage. A new option needs its word in the command's
// last field and also a branch in run(): without the word it is refused, without the branch it
// would end up among the file arguments. A command without options has a single space there.
constexpr Command kCommands[] = {
    {"build", tevkit::runBuild, "build FORMAT SOURCE OUTPUT [-I DIR]... [--rate W] [--source-rate HZ]",
     "Makes a data file from its readable source (UTF-8). Files that a source names (pictures)\n"
     "are looked for beside it, then in each -I directory. A clip comes from a WAV file or raw\n"
     "unsigned 8-bit samples (at --source-rate, default the clip's rate), resampled to the rate\n"
     "of rate word W: 1193182 / (W * 100 / 6000 + 100) Hz. A question base may be built from\n"
     "several sources, the demo's and the instructor's: build questions SOURCE... OUTPUT.\n",
     " -I --rate --source-rate "},
    {"dump", tevkit::runDump, "dump FORMAT FILE OUTPUT [--rate W] [--force]",
     "Writes the readable source of a data file; a build of it gives the same bytes. Pictures\n"
     "of libraries and question bases go into the folder NAME_pictures beside OUTPUT NAME.EXT;\n"
     "a clip becomes a WAV file. No file that is there already is written over without --force.\n",
     " --rate --force "},
    {"check", tevkit::runCheck, "check [--sources DIR] DATADIR",
     "Checks every data file of a data directory against the limits the programs rely on and\n"
     "prints each problem as \"file: offset N: what\", then one line \"N files, N problems\".\n"
     "With --sources, the folder of the readable sources the files were built from, a problem\n"
     "of an incident, its sounds or its pages is given at its line there: \"file: line N: what\".\n",
     " --sources "},
    {"import", tevkit::runImport, "import RECORDING.csv MAPPING OUTPUT.incident [--force]",
     "Makes an incident source from a flight recorder's CSV: data frames at the mapping's time\n"
     "step, track points on v1.pcx (latitude and longitude) and v2.pcx (distance and altitude),\n"
     "clocks from the time column, event texts and flags as messages. The mapping names the\n"
     "columns and their units (m, ft; km/h, kt; m/s, ft/min, fpm ...), the windows of the\n"
     "messages, the aerodrome, the map's bounds and the profile's scales; the authoring guide\n"
     "describes it. The separator and the decimal mark are found from the file. A duplicate\n"
     "row is dropped and a value missing for no longer than maxgap interpolated, each told as\n"
     "a warning at its CSV line; longer gaps and values the programs cannot show are told\n"
     "with their CSV line and nothing is written. With a sound line the cockpit's recording\n"
     "(or silence) is cut into a clip per frame, written with the sound index source beside\n"
     "OUTPUT, so that the incident replays at the flight's own pace. Without the map's bounds\n"
     "or the profile's scales the pane pictures are drawn (a map around the track and the\n"
     "runway, a profile with its axes) into NAME.library and its pictures beside OUTPUT.\n",
     " --force "},
    {"new", tevkit::runNew, "new incident NAME [DIR] [--questions BASE]... [--force]",
     "Writes the sources and pictures of a small example incident NAME into DIR/NAME (DIR is\n"
     "the current directory unless given), ready to build, check and replay: the template the\n"
     "authoring guide walks through. NAME is a type prefix, \"_\" and two characters. Its four\n"
     "questions take the first hundred of numbers (101, 201, ...) that neither the demo's\n"
     "question base nor any BASE (tevquiz.dat or its .questions source) uses.\n",
     " --questions --force "},
    {"results", tevkit::runResults, "results [--csv | --xapi] [LOG]",
     "Sums up the results log of the test program (by default the one it writes to: the folder\n"
     "TEV_RESULTS names, else $XDG_DATA_HOME/tev, else ~/.local/share/tev; file results.jsonl):\n"
     "per trainee and incident the attempts, how many reached the result, the tests that asked\n"
     "no question (unasked, no attempt at the score), the best and last percentage and the\n"
     "questions most often answered wrong, then the same per incident. --csv writes the first\n"
     "table for a spreadsheet; --xapi writes every attempt as xAPI statements (\"answered\" a\n"
     "question, \"completed\", \"terminated\" or \"attempted\" a test), one a line in a JSON array,\n"
     "as it reads the log. Lines that are not records of a test are told as \"LOG: line N: what\"\n"
     "and skipped; the last line then says how many were, and the exit status is 1.\n",
     " --csv --xapi "},
    {"plot", tevkit::runPlot, "plot INCIDENT.df OUTPUT.png|.svg|.pdf",
     "Draws a chart of 1280 x 720 for a slide, as PNG, SVG or PDF by OUTPUT's name: the\n"
     "incident's instrument values with their units and round ticks over the time of clock 1\n"
     "(over the records when it has no clocks), a numbered tick for each message in the row\n"
     "of its window, and below the chart the messages by their numbers, times and texts. A\n"
     "file that is no incident is refused.\n",
     " "},
    {"render", tevkit::runRender,
     "render INCIDENT.df OUTDIR [--from N] [--to M] [--speed F] [--video webm|mp4] [--list] [--force]",
     "Replays the incident headless in the replay program itself, as tev shows it in its data\n"
     "directory, and writes the screen at each record from N to M (all unless given) as\n"
     "OUTDIR/NAME_NNNN.png (640 x 350, the screen's own pixels, the same as tev's screenshots),\n"
     "and the animation OUTDIR/NAME.gif, scaled to 4:3 (640 x 480) as the window shows it. A\n"
     "frame is the screen while the replay pauses after its record; a box, a caption or a\n"
     "picture drawn without a pause is seen in the next record's frame; a picture that waits\n"
     "for a key is held for 3 s. The animation shows each frame as long as the replay does\n"
     "(its clip's length, with the incident's sound) or as clock 2 runs to the next record\n"
     "(up to a minute), whichever is longer, divided by --speed F (0.1 to 100, default 1).\n"
     "--video webm or mp4 writes the same as the video OUTDIR/NAME.webm (VP8, Opus) or\n"
     "NAME.mp4 (H.264, AAC) with the replay's sound, for a briefing slide; at a speed other\n"
     "than 1 it is silent. On a terminal one line tells how far the replay has come; --list\n"
     "prints a line for each frame: its file, record and time. No file that is there already\n"
     "is written over without --force.\n",
     " --from --to --speed --video --list --force "},
};

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake, so that a mistake does not mix with output sent to a file or a pipe.
void usage(std::FILE* out) {
  std::fputs("usage: tevkit COMMAND ARGUMENTS (tevkit COMMAND --help for more)\n", out);
  for (const Command& c : kCommands) std::fprintf(out, "  tevkit %s\n", c.usage);
  std::fputs(kFormats, out);
  std::fputs("exit codes: 0 done, 1 problems found, 2 usage or an internal failure\n", out);
  std::fputs("the authoring guide: docs/authoring.md of the sources, share/doc/tev/authoring.md installed\n", out);
}

// The spaces on both sides make the whole word count. Without them build would find "--source"
// inside "--source-rate", and the mistyped option would pass as an argument.
bool takes(const Command& command, const std::string& option) {
  return std::string_view(command.options).find(" " + option + " ") != std::string_view::npos;
}

// The whole number after the option argv[i]; else what the option takes is told.
bool number(int argc, char** argv, int& i, long min, long max, long& value) {
  // The count is tested first, so that nothing is read past the last argument. i moves on only
  // when the value is good: the message below can then still name the option, and after success
  // the loop in run() goes past the value.
  if (i + 1 < argc && tevkit::parseNumber(argv[i + 1], min, max, value)) {
    ++i;
    return true;
  }
  std::fprintf(stderr, "tevkit: %s takes a whole number %ld to %ld\n", argv[i], min, max);
  return false;
}

int run(int argc, char** argv) {
  // The same text serves two cases: without a command it is a mistake and ends with kUsage, while
  // asking for help ends with kOk.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? tevkit::kUsage : tevkit::kOk;
  }
  const Command* command = nullptr;
  for (const Command& c : kCommands)
    if (std::strcmp(argv[1], c.name) == 0) command = &c;
  if (!command) {
    std::fprintf(stderr, "tevkit: unknown command %s\n", argv[1]);
    usage(stderr);
    return tevkit::kUsage;
  }
  // Made only now because it reads command->usage, which needs a command that was found. It
  // returns kUsage so that an error below can print its own line and end with this call.
  const auto badUse = [command] {
    std::fprintf(stderr, "usage: tevkit %s\n", command->usage);
    return tevkit::kUsage;
  };
  tevkit::Options options;
  // Options and arguments may be mixed in any order. A branch that takes a value moves i past it,
  // so that the value is not read again as an argument. A repeated option overwrites the earlier
  // value, except -I and --questions, which gather theirs in the order given.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    long value;
    // Looked at before takes(), because no command lists --help among its options. It ends the
    // program before the command runs, whatever stands after it.
    if (a == "--help" || a == "-h") {
      // The formats only where the command names one.
      const bool formats = std::strstr(command->usage, "FORMAT") != nullptr;
      std::printf("usage: tevkit %s\n%s%s", command->usage, command->help, formats ? kFormats : "");
      return tevkit::kOk;
    }
    // This comes ahead of the branches, so none of them has to ask whether the command knows the
    // option. A lone "-" passes as an argument; a file whose name begins with '-' has to be given
    // as "./-name".
    if (a.size() > 1 && a[0] == '-' && !takes(*command, a)) {
      std::fprintf(stderr, "tevkit: %s takes no option %s\n", command->name, a.c_str());
      return badUse();
    }
    if (a == "--csv") {
      options.csv = true;
    } else if (a == "--xapi") {
      options.xapi = true;
    } else if (a == "--force") {
      options.force = true;
    } else if (a == "--list") {
      options.list = true;
    } else if (a == "--speed") {
      double speed = 0;
      // The range is written as a negated "within", so that NaN is refused too: each comparison
      // with NaN is false, and "below 0.1 or above 100" would let it through.
      if (i + 1 == argc || !tevkit::parseReal(argv[i + 1], speed) || !(speed >= 0.1 && speed <= 100)) {
        std::fprintf(stderr, "tevkit: --speed takes a factor 0.1 to 100\n");
        return badUse();
      }
      options.speed = speed;
      ++i;
    } else if (a == "--video") {
      // Checked here so that a wrong word is told before the command starts any work; what is
      // stored below is webm or mp4.
      if (i + 1 == argc || (std::strcmp(argv[i + 1], "webm") != 0 && std::strcmp(argv[i + 1], "mp4") != 0)) {
        std::fprintf(stderr, "tevkit: --video takes webm or mp4\n");
        return badUse();
      }
      options.video = argv[++i];
    } else if (a == "--sources" || a == "-I" || a == "--questions") {
      // The next word is taken whatever it looks like, even one that begins with '-', since moving
      // i past it also skips the check for unknown options. Only the end of the line counts as a
      // missing value.
      if (i + 1 == argc) {
        std::fprintf(stderr, "tevkit: %s takes a %s\n", a.c_str(), a == "--questions" ? "file" : "folder");
        return badUse();
      }
      if (a == "--sources")
        options.sources = argv[++i];
      else if (a == "--questions")
        options.questionBases.push_back(argv[++i]);
      else
        options.includeDirectories.push_back(argv[++i]);
    } else if (a == "--rate") {
      // This is the rate word W of the formula in build's help and not a rate in Hz: 0 stands for
      // 1193182 / 100, about 11932 Hz, and 6000 for 1193182 / 200, about 5966 Hz. A larger word
      // gives a lower rate. The range is that of 16 bits, so the cast below loses nothing.
      if (!number(argc, argv, i, 0, 65535, value)) return badUse();
      options.rate = static_cast<unsigned>(value);
    } else if (a == "--from" || a == "--to") {
      // Either may stand alone or come first, so the two are not compared with each other here.
      if (!number(argc, argv, i, 0, 32767, value)) return badUse();
      (a == "--from" ? options.from : options.to) = value;
    } else if (a == "--source-rate") {
      // Unlike --rate this one is in Hz.
      if (!number(argc, argv, i, 1000, 200000, value)) return badUse();
      options.sourceRate = static_cast<int>(value);
    } else {
      // The order is kept, since commands tell their arguments apart by place: for build, the
      // format comes first and the output last. How many there must be is left to the command.
      options.arguments.push_back(a);
    }
  }
  const int result = command->run(options);
  // A command that returns kUsage gets its usage line printed here, so it need not print that
  // itself. Other results go out unchanged as the exit status.
  return result == tevkit::kUsage ? badUse() : result;
}

}  // namespace

// Whatever a damaged file or a full disk throws at the library, tevkit ends with a word and
// exit code 2, never with an abort.
int main(int argc, char** argv) {
  // std::bad_alloc is derived from std::exception, so its handler has to stand first; the other
  // way round the general one would take it and the plain words about memory would never be
  // printed.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tevkit: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tevkit: %s\n", e.what());
  }
  // Reached only after one of the handlers, as run() returns from inside the try. The usage text
  // promises the same exit code for wrong usage and for an internal failure.
  return tevkit::kUsage;
}
