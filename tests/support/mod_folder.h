#pragma once
// A mod folder for the tests, holding one mod file. With ZORB_FUZZ_SEEDS set to a folder, files
// of up to 64 KiB are also left there for scripts/fuzz to start from.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

inline std::filesystem::path WriteModFolder(
    const std::filesystem::path& root, const std::string& name, const std::string& file, const std::string& bytes)
{
    const std::filesystem::path folder = root / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file, std::ios::binary) << bytes;
    if (const char* seeds = std::getenv("ZORB_FUZZ_SEEDS"); seeds && bytes.size() <= 64 * 1024)
        std::ofstream(
            std::filesystem::path(seeds) / (std::to_string(std::hash<std::string>()(bytes)) + ".xml"), std::ios::binary)
            << bytes;
    return folder;
}
