#pragma once
// The folders that ctest hands to the tests in their environment (cmake/TavrinTesting.cmake).
// A test started by hand without them fails with a message that says so, rather than crashing
// on a missing variable.
#include <cstdlib>
#include <stdexcept>
#include <string>

// The value of the environment variable Name; throws, failing the test, when it is unset or
// empty.
inline std::string TestFolder(const char* Name)
{
    const char* value = std::getenv(Name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(Name) + " is not set; run the test through ctest");
    return value;
}

// tests/fixtures of the source tree.
inline std::string FixturesFolder()
{
    return TestFolder("TAVRIN_FIXTURES");
}

// The translations the program ships, in the source tree.
inline std::string ShippedLanguagesFolder()
{
    return TestFolder("TAVRIN_SOURCE_DIR") + "/resources/Languages";
}
