// SPDX-License-Identifier: MIT
#include "tools/harlune/draw_command.h"

#include "forms/harlune.h"
#include "platform/codepage.h"
#include "platform/settings/settings.h"
#include "tools/common/cli.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// LeakSanitizer builds: fontconfig's pattern caches keep memory until the process
// ends, and Cairo 1.16 loses 768 bytes in its CFF font subsetter for each CID-keyed
// face (the CJK faces) each time it finishes a PDF document, however many pages it
// has; TrueType faces lose nothing. That is theirs and nothing outside Cairo can free
// it; harlune_memory_test holds it to that. The system libraries have no frame
// pointers: full stacks are needed to tell whose a leak is.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:cairo_surface_finish\n";
}

namespace harlune_tool {

int runDrawCommand(const char* name, const char* defaultOutput, DrawExport draw, int argc, char** argv) {
    std::string recordPath, output = defaultOutput;
    int dpi = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-o" || arg == "--dpi") && i + 1 >= argc) {
            return cli::usageError(name, (arg + " needs a value").c_str());
        } else if (arg == "-o") {
            output = argv[++i];
        } else if (arg == "--dpi") {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 2400)
                return cli::usageError(name, "--dpi takes a resolution from 1 to 2400");
            dpi = int(value);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return cli::usageError(name, ("unknown option " + arg).c_str());
        } else if (recordPath.empty()) {
            recordPath = arg;
        } else {
            return cli::usageError(name, "one record file only");
        }
    }
    if (recordPath.empty()) return cli::usageError(name, "no record file given");

    std::vector<unsigned char> record;
    std::string why;
    if (!cli::readAll(recordPath, record, &why)) {
        std::fprintf(stderr, "harlune %s: cannot read %s: %s\n", name, recordPath.c_str(), why.c_str());
        return cli::EXIT_USAGE;
    }
    record.push_back(0);  // a zero byte in the file ends the record, as in a C host

    HarluneDC dc = HarluneCreateSurface(output.c_str(), dpi);
    if (!dc) {
        const std::string& settingsProblem = platform::harluneSettings().problem;
        if (!settingsProblem.empty())
            std::fprintf(stderr, "harlune %s: settings: %s\n", name, settingsProblem.c_str());
        else
            std::fprintf(stderr, "harlune %s: %s: the output must end in .pdf, .png or .svg\n", name, output.c_str());
        return cli::EXIT_USAGE;
    }
    const char* result = draw(reinterpret_cast<const char*>(record.data()), dc);
    if (std::strcmp(result, "0") != 0) {
        HarluneFinishSurface(dc, 0);
        std::printf("%s\n", result);
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", platform::gbkToUtf8(GetErrorMessage(result)).c_str());
        return 1;
    }
    // "0" only once the file is complete.
    if (HarluneFinishSurface(dc, 1) != 0) {
        std::fprintf(stderr, "harlune %s: cannot write %s\n", name, output.c_str());
        return 1;
    }
    std::printf("%s\n", result);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace harlune_tool
