#pragma once
// The memory image as the decoder reads it: 4096 bytes, numbered 0 to 4095, each with the value
// text the controller sent for it.
#include "download/MemoryMap.h"
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>

namespace tlx {


struct EramImage {
    std::array<uint8_t, kEramSize> bytes{};
    std::array<QString, kEramSize> texts;  // the value after the comma, blanks trimmed
};

// Reads "download.mem": only lines holding a comma are data (what stands before the first comma
// is the address and is not used); there must be exactly 4096 of them, each value a decimal 0 to
// 255. False with the reason otherwise: a stray or lost line would shift every later byte.
bool ParseEramImage(QIODevice& in, EramImage& img, QString* why);
bool ParseEramImage(const QByteArray& content, EramImage& img, QString* why);

// Fills the settings model from the image by the byte map. False with the reason when a rule
// meets a byte it cannot take (a control character in a text); the settings decoded before stay.
bool DecodeEramImage(const EramImage& img, QString* why);

} // namespace tlx
