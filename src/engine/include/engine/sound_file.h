// The sound files the sound layer plays, told apart by their first bytes: Ogg Vorbis (what
// the game ships) or WAV (what a sound editor saves), whatever the file's name.
//
//   std::string error;
//   if (auto sound = eng::read_sound(dir / "sn_coin.ogg", error)) play(*sound);
//   else report(error);
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/pcm.h"

namespace eng {

// On failure, error says what is wrong with the file.
std::optional<PcmSound> decode_sound(std::span<const std::uint8_t> file, std::string& error);
std::optional<PcmSound> read_sound(const std::filesystem::path& file, std::string& error);

}  // namespace eng
