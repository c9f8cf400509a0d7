// The log's levels as tests and the program show them.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::LogLevel;

// A failed comparison of levels names them ("warning"), not their bytes ("4-byte object <01-00 00-00>").
TEST(LogLevelTest, PrintsByName) {
    std::ostringstream out;
    out << LogLevel::Info << " " << LogLevel::Warning << " " << LogLevel::Error;
    EXPECT_EQ(out.str(), "info warning error");
    EXPECT_EQ(::testing::PrintToString(LogLevel::Warning), "warning");
}

}  // namespace
