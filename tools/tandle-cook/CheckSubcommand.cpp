// tandle-cook check [content dir]: the cook's checks and the authoring rules of ContentReview, for a
// level designer before a level goes in (and for the test suite). Prints every problem with its file
// and line; exit code 1 when there is one. Writes nothing. The content folder defaults to the source
// tree's content/.
#include <cstdio>

#include "CliCommand.h"
#include "ContentReview.h"
#include "ContentValidator.h"

namespace {

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: tandle-cook check [content dir]\n");
        return 2;
    }
    const std::string root = args.empty() ? TANDLE_SOURCE_DIR "/content" : args[0];
    CookDiagnostics diagnostics;
    const ContentSet content = ContentSet::Read(root, diagnostics);
    ContentValidator::Check(content, diagnostics);
    ContentReview::Check(content, EmojiNames::Shipped(diagnostics), diagnostics);
    if (diagnostics.HasErrors()) {
        diagnostics.Print();
        std::fprintf(stderr, "tandle-cook: %zu problem(s) in %s\n", diagnostics.Errors().size(), root.c_str());
        return 1;
    }
    std::printf("tandle-cook: %zu levels of %s checked, no problem found\n", content.levels.size(), root.c_str());
    return 0;
}

const CliCommand command{"check", "check [content dir]", RunCheck};

}  // namespace
