// Fuzzes the data-folder preparer: any list of shipped versions (before the first zero byte) and
// any level file already in the folder (after it). The folder is always made ready, and the
// player's file is replaced only when it is the current version or one the list names.
#include "files/DataFolder.h"
#include "files/Sha256.h"
#include "tests/fuzz/FuzzSupport.h"

#include <sstream>

using namespace quadrillo;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Current = "levels, current version";

const fs::path& shippedFolder() {
    static const fs::path folder = [] {
        const fs::path dir = fuzz::scratchFolder() / "shipped";
        fs::create_directories(dir);
        for (const char* name : ShippedFileNames)
            std::ofstream(dir / name, std::ios::binary)
                << (name == std::string("QUADR0.LEV") ? std::string(Current) : "pictures");
        return dir;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::asText(data, size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) return 0;
    const std::string list(input.substr(0, split));
    const std::string before(input.substr(split + 1));

    const fs::path shipped = shippedFolder();
    std::ofstream(shipped / ShippedVersionsName, std::ios::binary | std::ios::trunc) << list;
    const fs::path folder = fuzz::scratchFolder() / "data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "QUADR0.LEV", std::ios::binary) << before;

    const DataFolderReport report = prepareDataFolder(shipped, folder);
    if (!report.ok) std::abort();
    std::istringstream listed(list);
    const bool earlier = readShippedVersions(listed).count({"QUADR0.LEV", sha256Hex(before)}) != 0;
    const std::string after = fuzz::readFile(folder / "QUADR0.LEV");
    if (after != (earlier ? std::string(Current) : before)) std::abort();
    for (const char* name : ShippedFileNames)
        if (!fs::is_regular_file(fs::symlink_status(folder / name))) std::abort();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".part") != std::string::npos) std::abort();
    return 0;
}
