// A fresh, empty folder for one test, named after the test so that parallel runs never meet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace quadrillo::test {

// Makes (anew) a folder under the system's temporary folder for the running test; the caller
// removes it when the test is done.
inline std::filesystem::path makeScratchFolder(const std::string& tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quadrillo-" + tag + "-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace quadrillo::test
