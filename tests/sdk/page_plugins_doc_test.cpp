// docs/page-plugins.md shows the example page plug-in as it is built and tested.
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// Compares, byte for byte, the first cpp block of the document with the example's source file, so
// a change to either one must be made in the other too.
TEST(PagePluginsDocument, ShowsTheExamplePagePlugInAsItIsBuilt)
{
    std::ifstream docFile(ZORB_DOCS_DIR "/page-plugins.md", std::ios::binary);
    const std::string doc((std::istreambuf_iterator<char>(docFile)), std::istreambuf_iterator<char>());
    std::ifstream exampleFile(ZORB_EXAMPLES_DIR "/page-plugin/player_marker.cpp", std::ios::binary);
    const std::string example((std::istreambuf_iterator<char>(exampleFile)), std::istreambuf_iterator<char>());
    const std::string fence = "```cpp\n";
    const size_t start = doc.find(fence);
    ASSERT_NE(start, std::string::npos);
    const size_t end = doc.find("```\n", start + fence.size());
    ASSERT_NE(end, std::string::npos);
    // A file that could not be opened reads as empty, and would otherwise match an empty block.
    ASSERT_FALSE(example.empty());
    EXPECT_EQ(doc.substr(start + fence.size(), end - start - fence.size()), example);
}

} // namespace
