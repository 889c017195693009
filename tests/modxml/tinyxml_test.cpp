// TinyXML as the build compiles it: Debian's patched source with NDEBUG. Each input once
// ended or hung the parse (CVE-2021-42260, CVE-2023-34194); here each parse returns.
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>
#include "support/test_platform.h"
#include "tinyxml.h"

namespace {

void ParseWithin5Seconds(const std::string& text)
{
    platform::EndProcessAfter(5);
    TiXmlDocument document;
    document.Parse(text.c_str());
    std::exit(0);
}

TEST(TinyXmlDeathTest, CutThreeByteSequenceBeforeTheEndDoesNotLoop)
{
    EXPECT_EXIT(ParseWithin5Seconds("<?xml version=\"1.0\"?>\n<Tonewright MusicSamplingRate=\"30000\" \xef/"),
        testing::ExitedWithCode(0), "");
}

TEST(TinyXmlDeathTest, NulAfterWhiteSpaceInTheDeclarationDoesNotEndTheProgram)
{
    EXPECT_EXIT(ParseWithin5Seconds("<?xml version=\"1.0\" "), testing::ExitedWithCode(0), "");
}

// QueryBoolAttribute on an empty value reaches an assertion of TinyXML's.
TEST(TinyXmlDeathTest, AssertionsAreCompiledOut)
{
    EXPECT_EXIT(
        {
            TiXmlDocument document;
            document.Parse("<R Flag=\"\"/>");
            bool flag = false;
            document.FirstChildElement()->QueryBoolAttribute("Flag", &flag);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
