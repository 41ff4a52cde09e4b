// Any bytes as an automation script: parsed or refused with a line number, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScriptParseResult result = ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.error.empty() && result.error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
}
