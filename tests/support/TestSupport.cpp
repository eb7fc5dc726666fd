#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvra::test {

std::filesystem::path SharedDir() {
    if (const char* env = std::getenv("KELVRA_SHARED_DIR"); env && *env) return env;
    return std::filesystem::path(KELVRA_SHARED_DIR_DEFAULT);
}

std::filesystem::path CorpusDir() {
    auto dir = SharedDir() / "corpus";
    return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    auto dir = CorpusDir();
    if (dir.empty()) return files;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kelvra::test
