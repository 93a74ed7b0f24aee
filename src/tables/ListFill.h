#pragma once
// Helpers that fill the windows' lists from the code tables and edit text boxes at the caret.
// Fillers append (they never empty the list first), one item per row or number, in row order,
// each with the code's numeric value as item data under kItemDataRole. Every helper accepts a
// null widget and then does nothing.
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;

namespace tlx {

// The role under which every filled item keeps its item data (an int).
inline constexpr int kItemDataRole = Qt::UserRole;

// Item data of item index (0-based); 0 when the index is out of range.
int ListItemData(const QComboBox* box, int index);
int ListItemData(const QListWidget* box, int index);

// Table fillers; each is given for both list kinds.
#define TLX_DECLARE_FILLER(name)      \
    void name(QComboBox* box);        \
    void name(QListWidget* box);
TLX_DECLARE_FILLER(FillDTMFList)
TLX_DECLARE_FILLER(FillVocabList)
TLX_DECLARE_FILLER(FillCWList)
TLX_DECLARE_FILLER(FillIDExtrasList)
TLX_DECLARE_FILLER(FillFunctionList)
TLX_DECLARE_FILLER(FillRadioTypeList)
TLX_DECLARE_FILLER(FillYaesuTypeList)
TLX_DECLARE_FILLER(FillMeterTypeList)
TLX_DECLARE_FILLER(FillMeterAlarmTypeList)
TLX_DECLARE_FILLER(FillAccessModeList)
TLX_DECLARE_FILLER(FillDayList)
TLX_DECLARE_FILLER(FillHourList)
TLX_DECLARE_FILLER(FillWeekList)
TLX_DECLARE_FILLER(FillTailMessageList)
// Number-list fillers.
TLX_DECLARE_FILLER(FillMacroNumberList)        // "1".."90"
TLX_DECLARE_FILLER(FillAlarmNumberList)        // "1".."10"
TLX_DECLARE_FILLER(FillMeterNumberList)        // "0".."8"
TLX_DECLARE_FILLER(FillCourtesyToneNumberList) // "1".."10"
TLX_DECLARE_FILLER(FillSetpointList)           // "1".."20"
TLX_DECLARE_FILLER(FillMinuteList)             // "00".."59"
#undef TLX_DECLARE_FILLER

// Port selections: rows 1-7; mode 2 then adds "None" (0), mode 3 "None" (99).
void FillPortSelectList(QComboBox* box, int mode);
void FillPortSelectList(QListWidget* box, int mode);

// Selects the first item whose item data equals the number at the start of value (leading
// blanks skipped; no number reads as 0). No match leaves the selection as it was. Always 0.
int16_t SelectListItemByData(QComboBox* box, const QString& value);
int16_t SelectListItemByData(QListWidget* box, const QString& value);

// Caret insertion (see InsertAtCaret in Checks.h). The new text is set on the box, which emits
// its change signal; the caret moves as computed and nothing stays selected.
void InsertDTMFDigit(QLineEdit* box, const QString& key);
void InsertDTMFDigit(QPlainTextEdit* box, const QString& key);
void InsertWordAtCaret(QLineEdit* box, const QString& word);
void InsertWordAtCaret(QPlainTextEdit* box, const QString& word);
void InsertFunctionAtCaret(QLineEdit* box, const QString& code);
void InsertFunctionAtCaret(QPlainTextEdit* box, const QString& code);

} // namespace tlx
