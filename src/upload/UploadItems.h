#pragma once
// The upload's command table: every item in sending order, with its gate, its commands and the
// rule that clears its upload flag. The sequencer (Sequencer.h) walks it; nothing here sends.
#include "upload/Command.h"
#include <functional>
#include <vector>

namespace tlx {

struct UploadItem {
    // Radio: the port whose unlock code must be in force (port items and courtesy-tone segments),
    // 0 for the items of the whole controller, which go out under port 1.
    int port = 0;
    std::function<bool()> gate;                     // the item's upload flag(s)
    std::function<void()> clear;                    // lowers them
    std::function<bool()> sendable;                 // empty, or false: not sent, flag left alone
    std::function<QList<Command>()> commands;       // built when the item is reached
    // A refused line at an index below keptThrough keeps the flag (0: never kept, 1: the first
    // line, a large number: every line).
    int keptThrough = 0;
    bool clearsFlag = true;      // false for the first items of a group that shares one flag
    bool stopBetween = false;    // interrupt test before each further line (general timer, meter alarm)
    int pauseAfterReplyMs = 0;   // cable only
    QString name;                // for boxes about the item ("Autodial 7"); empty: named by its command
};

// The item as a box names it: its name, else "The command" and the command's keys.
QString ItemName(const UploadItem& item, const Command& command);

constexpr int kKeptAll = 1 << 20;

// The 42 items of one radio port (1..3), in order.
std::vector<UploadItem> PortItems(int port);
// The items of the whole controller, in order: 845 items, one progress step each.
std::vector<UploadItem> ControllerItems();

// Values as they go out where they differ from the model's text.
QString CWTonesText(const QString& tone1, const QString& tone2);  // "0000" and "00" patterns
QString SchedulerDay(int setpoint);
QString SchedulerHour(int setpoint);
QString ClockCorrectionValue();                                    // a leading "-" sent as "A"
bool MeterAlarmEnable(int alarm);                                  // type not "0"

} // namespace tlx
