// libFuzzer target for the save reader: any bytes must read as a record or as no save, never
// crash, hang or allocate beyond their own size; a record that reads must write back to itself.
#include "game/core/save_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto decoded = game::decodeSave(bytes);
    if (!decoded.record) return 0;
    auto again = game::decodeSave(game::encodeSave(*decoded.record));
    if (!again.record || !(*again.record == *decoded.record)) std::abort();
    return 0;
}
