// zorbrun's options as --help lists them and as docs/zorbrun.md's table documents them: the same
// set, so that neither an undocumented option nor a documented one that is gone passes.
#include <fstream>
#include <regex>
#include <set>
#include "testbed_fixture.h"

namespace {

std::set<std::string> Options(const std::string& text, const std::regex& line)
{
    const std::regex option("--[a-z-]+");
    std::set<std::string> options;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        const std::string found = (*it)[1].str();
        for (std::sregex_iterator name(found.begin(), found.end(), option), last; name != last; ++name)
            options.insert(name->str());
    }
    return options;
}

TEST(ZorbrunOptionsDoc, TheHelpListsExactlyTheDocumentedOptions)
{
    std::string help;
    ASSERT_EQ(RunZorbrun("--help", &help), 0);
    std::ifstream file(ZORB_DOCS_DIR "/zorbrun.md");
    const std::string docs((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A help line starts with its options; a table row of the documentation with its first cell.
    const std::set<std::string> listed = Options(help, std::regex("\n  (--[^ ]+(?:, -[a-z])?)"));
    const std::set<std::string> documented = Options(docs, std::regex("\n\\| (`--[^|]*)\\|"));
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(listed, documented);
}

} // namespace
