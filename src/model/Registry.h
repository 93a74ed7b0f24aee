#pragma once
// The one description of every DAT key: its section, its key name, its shape, where its text lives
// in the model and which upload flag covers it. The writer walks the keys in DatKeys() order (which
// is also the order of sections and keys in a file the writer creates); the loader, the editors and
// the upload look settings up here by name instead of spelling keys out again.
//
//   const auto doc = IniFile(M.CurrentDatFile);                // the file, read once (Ini.h)
//   for (const DatKey& k : DatKeys())                           // every key, writer order
//       if (k.setting->loaded) k.text(M) = ReadSetting(*doc, k.section, k.key);
//
//   const DatSetting* s = FindDatSetting(u"HangTime");         // one key name, all its entries
//   for (int p = 1; p <= s->count; ++p) use(s->key(p), s->text(M, p));
//
//   const DatSetting* d = FindDatSetting(u"Delay3");           // courtesy: index = tone, port = port
//   d->key(7, 2) == "P2Delay3(7)"; d->text(M, 7, 2) is M.Delay3(2, 7)
#include "model/Model.h"
#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace tlx {

enum class KeyShape {
    Single,    // "FanTime"
    Indexed,   // "HangTime(2)": index 1..count (port, slot, tail message, ...)
    PortTone,  // "P3Tone5(7)": port 1..3 and tone 1..10
};

// How the writer derives the value it stores from the model.
enum class WriteRule {
    Plain,           // the model's text unchanged
    ProgramVersion,  // "TLXVersion": the program's version text
    Trimmed,         // FirmwareVersion: leading and trailing blanks dropped in the file only
    RtcFlag,         // "HasRTC": "1" when HasRTC is true, else "0"
    EveryHour,       // Hours: "99" (every hour) is stored as "0A"; the model keeps "99"
    TailMacro,       // P1..P3MessageNum: "0" becomes "90" in the model and in the file
    PendingCode,     // NewPortUnlock, NewLock, NewTerminator: emptied in the model and the file
};

using TextRef = QString& (*)(Model&, int index, int port);
using FlagRef = bool& (*)(Model&, int index, int port);

// One key name of the DAT file (138 of them) with all its entries.
struct DatSetting {
    QString section;   // "Timers"
    QString name;      // key stem, also the model member's name: "HangTime"
    KeyShape shape;
    int count;         // entries: 1 (Single), the array size (Indexed), 30 (PortTone: 3 ports x 10 tones)
    WriteRule rule;
    bool loaded;       // false for "TLXVersion", "HasRTC" and "ControlPort": written, never read back
    bool cleared;      // emptied by ClearAllSettings (false for the DVR values and the program version)
    TextRef textRef;   // nullptr for "HasRTC" (a flag, not a text)
    FlagRef flagRef;   // the upload flag covering the entry, nullptr when there is none

    // Key text of one entry: key() for Single, key(i) for Indexed, key(tone, port) for PortTone.
    QString key(int index = 0, int port = 0) const;
    // The model text behind one entry (same index convention). Not for "HasRTC".
    QString& text(Model& m, int index = 0, int port = 0) const { return textRef(m, index, port); }
    // The upload flag behind one entry, nullptr when the setting has none.
    bool* flag(Model& m, int index = 0, int port = 0) const { return flagRef ? &flagRef(m, index, port) : nullptr; }
};

// One key line of the DAT file (1,657 of them).
struct DatKey {
    const DatSetting* setting;
    QString section;   // same as setting->section
    QString key;       // full key text: "HangTime(2)", "P3Tone5(7)", "FanTime"
    int index;         // 0 for Single; the index for Indexed; the tone for PortTone
    int port;          // PortTone only, else 0

    QString& text(Model& m = M) const { return setting->textRef(m, index, port); }
    bool* flag(Model& m = M) const { return setting->flag(m, index, port); }
    bool hasText() const { return setting->textRef != nullptr; }
};

// Every key, in the writer's order.
const std::vector<DatKey>& DatKeys();
// Every key name, in the order the writer first writes it.
std::span<const DatSetting> DatSettings();
// The 21 sections, in the order the writer first writes into them.
const std::vector<QString>& DatSections();

// Lookups by exact name (case-sensitive, as the names are spelled in this program); nullptr when unknown.
const DatSetting* FindDatSetting(QStringView name);
// A full key text of a section, compared case-insensitively like the INI reader does ("hangtime(2)").
const DatKey* FindDatKey(QStringView section, QStringView key);

} // namespace tlx
