// A module already in the process found by its file name, on linux, where the look-up walks the
// loaded objects rather than asking the loader to search for the name.
#ifndef _WIN32
#include <filesystem>
#include <string>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include "frame/platform.h"
#include "support/testbed_fixture.h"

namespace {

// A file name as long as the file system allows (255 bytes) is still a module's name.
TEST(LoadedModule, IsFoundByAFileNameOfTheLongestLength)
{
    const std::string name = std::string(250, 'n') + ".zorb";
    ASSERT_EQ(name.size(), 255u);
    const std::string path = ScratchPath(name);
    std::filesystem::copy_file(
        std::string(ZORB_PLUGIN_DIR) + "/PlainPageProbe.zorb", path, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(platform::Loaded(std::wstring(name.begin(), name.end()).c_str()), nullptr);
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr) << dlerror();
    EXPECT_EQ(platform::Loaded(std::wstring(name.begin(), name.end()).c_str()), loaded);
    EXPECT_EQ(platform::Loaded(std::wstring(name.begin(), name.end() - 1).c_str()), nullptr);
    dlclose(loaded);
    std::filesystem::remove(path);
}

} // namespace
#endif
