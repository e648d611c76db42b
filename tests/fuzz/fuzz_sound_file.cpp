// The sound files the game plays, Ogg Vorbis and WAV: any bytes either decode into a sound the
// mixer can take (one or two channels, a real rate, whole frames) or give a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sound_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto sound = eng::decode_sound({data, size}, error);
    FUZZ_CHECK(sound.has_value() == error.empty());
    if (!sound) return 0;
    FUZZ_CHECK(sound->channels == 1 || sound->channels == 2);
    FUZZ_CHECK(sound->sample_rate > 0 && sound->sample_rate <= eng::largest_sample_rate);
    FUZZ_CHECK(!sound->samples.empty() &&
               sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0);
    return 0;
}
