// tandle-cook cook <content dir> <asset dir>: reads and checks the content, and only when it is free
// of errors runs every cook step and writes the catalogue. Exit code 1 on content errors.
#include <cstdio>

#include "ContentValidator.h"
#include "CliCommand.h"
#include "CookStep.h"

namespace {

int RunCook(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tandle-cook cook <content dir> <asset dir>\n");
        return 2;
    }
    CookDiagnostics diagnostics;
    const ContentSet content = ContentSet::Read(args[0], diagnostics);
    ContentValidator::Check(content, diagnostics);
    if (diagnostics.HasErrors()) {
        diagnostics.Print();
        std::fprintf(stderr, "tandle-cook: %zu error(s) in %s; nothing written\n", diagnostics.Errors().size(), args[0].c_str());
        return 1;
    }
    AssetFolderWriter out(args[1], diagnostics);
    for (const CookStep* step : CookStep::InOrder()) {
        if (!step->run(content, out)) {
            diagnostics.Print();
            std::fprintf(stderr, "tandle-cook: step %s failed\n", step->name.c_str());
            return 1;
        }
    }
    if (!out.Finish()) {
        diagnostics.Print();
        return 1;
    }
    std::printf("tandle-cook: %zu levels cooked into %s\n", content.levels.size(), args[1].c_str());
    return 0;
}

const CliCommand command{"cook", "cook <content dir> <asset dir>", RunCook};

}  // namespace
