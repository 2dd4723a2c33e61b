// Stands in for libFuzzer's main where a fuzz target is built without it (the g++ sanitizer
// test build): runs the target's LLVMFuzzerTestOneInput once on every seed file, so that a
// change that breaks a target, or a seed that trips it, fails the tests.
//
// Usage: <fuzz program> <seed folder>...
// Every folder is read recursively, as libFuzzer reads a corpus. A folder that is missing or
// holds no file fails the run: a corpus lost on the way must not pass as a clean one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The regular files under `folder`, in name order so that a run is the same everywhere.
std::optional<std::vector<fs::path>> SeedFiles(const fs::path& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot read seed folder %s: %s\n", folder.c_str(), error.message().c_str());
        return std::nullopt;
    }
    std::vector<fs::path> files;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            std::fprintf(stderr, "cannot read seed folder %s: %s\n", folder.c_str(), error.message().c_str());
            return std::nullopt;
        }
        if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::vector<char>> FileBytes(const fs::path& file)
{
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return std::nullopt;
    }
    std::vector<char> bytes(static_cast<size_t>(size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || in.peek() != EOF) {
        return std::nullopt;
    }
    return bytes;
}

// The seed goes in a buffer of exactly its size, as libFuzzer passes it, so that reading one
// byte past the input is a sanitizer report and not a quiet look at spare capacity.
bool RunSeed(const fs::path& file)
{
    const std::optional<std::vector<char>> bytes = FileBytes(file);
    if (!bytes) {
        std::fprintf(stderr, "cannot read seed %s\n", file.c_str());
        return false;
    }
    const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes->size()]);
    std::copy(bytes->begin(), bytes->end(), data.get());
    std::fprintf(stderr, "seed %s (%zu bytes)\n", file.c_str(), bytes->size());
    LLVMFuzzerTestOneInput(data.get(), bytes->size());
    return true;
}

bool RunFolder(const fs::path& folder, size_t& runs)
{
    const std::optional<std::vector<fs::path>> files = SeedFiles(folder);
    if (!files) {
        return false;
    }
    if (files->empty()) {
        std::fprintf(stderr, "no seed files in %s\n", folder.c_str());
        return false;
    }
    for (const fs::path& file : *files) {
        if (!RunSeed(file)) {
            return false;
        }
        ++runs;
    }
    return true;
}

} // namespace

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder>...\n", argv[0]);
        return 2;
    }
    size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        if (!RunFolder(argv[i], runs)) {
            return 1;
        }
    }
    std::printf("%zu seeds ran\n", runs);
    return 0;
}
