/*
 * Builds the window of on/off choices for the three ports from one table, in which a row gives a
 * setting, its value and change flag, and the sort of control that edits it. The constructor
 * registers a field per row, makes and binds that row's control for ports 1 to 3, then registers
 * the commit order and loads. Table order decides the order of commits, while a separate list
 * decides how the controls stack on screen, so either can change without the other. Once built,
 * the window adds no behaviour of its own: editing, applying and cancelling go through EditWindow.
 */
#include "editors/PortSwitches.h"

#include "editors/FormKit.h"
#include "tables/ListFill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tlx::editors {

namespace {

// The seventeen per-port switches in the order Apply commits them.
enum class Control { Check, AccessList, Pair };
// A row describes a setting, not a port: the port number is appended when the control is made, so
// "TxEnable" becomes the objects TxEnable1 to TxEnable3. Rows that are not pairs leave out name1
// and caption1, which makes them null, so read those two only for Control::Pair.
struct Switch {
    const char* setting;
    TextRef value;
    FlagRef flag;
    Control control;
    const char* name;     // check box or list; for a pair the "0" button
    const char* caption;
    const char* name1;    // the "1" button of a pair
    const char* caption1;
};

// Built on the first call and shared by the loops in the constructor. Moving a row moves its place
// in the commit order but not on screen.
const std::vector<Switch>& switches() {
    static const std::vector<Switch> rows = {
        {"TxEnable", TLX_REF(TxEnable), TLX_REF(TxEnableChanged), Control::Check, "TxEnable", "Transmitter Enable"},
        {"RxEnable", TLX_REF(RxEnable), TLX_REF(RxEnableChanged), Control::Check, "RxEnable", "Receiver Enable"},
        {"DisableTimeout", TLX_REF(DisableTimeout), TLX_REF(DisableTimeoutChanged), Control::Check,
         "DisableTimeout", "Disable Inactivity Timer"},
        {"FDup", TLX_REF(FDup), TLX_REF(FDupChanged), Control::Check, "FDup", "Repeater Mode"},
        {"PLAccess", TLX_REF(PLAccess), TLX_REF(PLAccessChanged), Control::AccessList, "AccessMode", "Access Mode"},
        {"DTMFEnable", TLX_REF(DTMFEnable), TLX_REF(DTMFEnableChanged), Control::Check, "DTMFEnable", "DTMF Enable"},
        {"DTMFNeedPL", TLX_REF(DTMFNeedPL), TLX_REF(DTMFNeedPLChanged), Control::Check, "DTMFNeedPL", "DTMF Require Tone"},
        {"DTMFMute", TLX_REF(DTMFMute), TLX_REF(DTMFMuteChanged), Control::Check, "DTMFMute", "DTMF Mute"},
        {"DTMFCovertone", TLX_REF(DTMFCovertone), TLX_REF(DTMFCovertoneChanged), Control::Check, "DTMFCovertone",
         "DTMF Covertone"},
        {"MonMix", TLX_REF(MonMix), TLX_REF(MonMixChanged), Control::Check, "MonMix", "Monitor Mix"},
        {"Kerchunk", TLX_REF(Kerchunk), TLX_REF(KerchunkChanged), Control::Check, "Kerchunk", "Kerchunk Filter"},
        {"SpeechOverride", TLX_REF(SpeechOverride), TLX_REF(SpeechOverrideChanged), Control::Check,
         "SpeechOverride", "Speech Override"},
        {"SpeechIDOverride", TLX_REF(SpeechIDOverride), TLX_REF(SpeechIDOverrideChanged), Control::Check,
         "SpeechIDOverride", "Speech ID Override"},
        {"CTCSSCT", TLX_REF(CTCSSCT), TLX_REF(CTCSSCTChanged), Control::Pair, "PLCOS", "Timer Starts After COS",
         "PLCT", "Timer Starts After CT"},
        {"CTCSSID", TLX_REF(CTCSSID), TLX_REF(CTCSSIDChanged), Control::Check, "PLID", "ON During ID/Speech"},
        {"PLEncodePolarity", TLX_REF(PLEncodePolarity), TLX_REF(PLEncodePolarityChanged), Control::Pair, "PLLow",
         "Lo", "PLHigh", "Hi"},
        {"COSClose", TLX_REF(COSClose), TLX_REF(COSCloseChanged), Control::Pair, "COSCloseSet", "COS", "PLCloseSet",
         "Tone"},
    };
    return rows;
}

// Frames stacked top to bottom in a port's column, in the window's designed order.
const char* const kColumnOrder[] = {"TxEnable", "RxEnable", "DisableTimeout", "FDup", "SpeechOverride",
                                    "SpeechIDOverride", "PLAccess", "DTMFEnable", "DTMFNeedPL", "DTMFMute",
                                    "DTMFCovertone", "MonMix", "Kerchunk"};

} // namespace

PortSwitches::PortSwitches(QWidget* parent) : EditWindow(&Model::PortSwitchesUnapplied, parent) {
    setObjectName("PortSwitches");
    setWindowTitle("Port Switches");

    // Keeps the addresses of the fields that addField returns, keyed by setting. They are used
    // below after more fields have been added, so the references must stay valid as the window's
    // set of fields grows.
    std::map<QString, const Field*> fields;
    for (const auto& s : switches()) {
        // The port switches mark the file unsaved through their raised flags, below; the
        // inactivity switch, whose flag nothing lowers, marks it only when it changes.
        const unsigned options = QString(s.setting) == "DisableTimeout" ? 0u : unsigned(KeepsUnsaved);
        fields[s.setting] = &addField({s.setting, s.value, s.flag, 3, 0, {}, {}, {}, {}, options});
    }
    const Field& terminatorSpeech = addField({"AllowTerminatorSpeechSet", TLX_REF(AllowTerminatorSpeech),
                                              TLX_REF(AllowTerminatorSpeechChanged)});

    auto* outer = new QHBoxLayout;
    auto* rightColumn = new QVBoxLayout;
    auto* evaluate = new QGroupBox("DTMF Evaluate On Closure", this);
    auto* evaluateRow = new QHBoxLayout(evaluate);
    auto* polarity = new QGroupBox("Tone Encode Polarity", this);
    auto* polarityRow = new QHBoxLayout(polarity);

    for (int p = 1; p <= 3; ++p) {
        const QString n = QString::number(p);
        auto* frame = new QGroupBox("Port " + n, this);
        auto* col = new QVBoxLayout(frame);
        // Collects this port's controls by setting, so that the layout can pick them in an order
        // other than the table's.
        std::map<QString, QWidget*> made;
        for (const auto& s : switches()) {
            const Field& f = *fields[s.setting];
            if (s.control == Control::Check) {
                auto* box = new QCheckBox(s.caption, frame);
                box->setObjectName(s.name + n);
                bindCheck(box, f, p);
                made[s.setting] = box;
            } else if (s.control == Control::AccessList) {
                auto* list = newList(frame, s.name + n);
                FillAccessModeList(list);
                bindList(list, f, p, ListValue::Decimal, ListShow::ByData);
                made[s.setting] = list;
            } else {
                // The CTCSSCT pair belongs to the port's own frame, while the other two pairs go
                // into group boxes shared by all three ports. That is why only the shared ones
                // carry a "Port n" title.
                QWidget* home = QString(s.setting) == "CTCSSCT" ? static_cast<QWidget*>(frame)
                              : QString(s.setting) == "COSClose" ? static_cast<QWidget*>(evaluate)
                                                                 : static_cast<QWidget*>(polarity);
                // Each pair needs a group box of its own: radio buttons under one parent exclude
                // each other, so without it a choice for port 1 would clear the one for port 2.
                auto* pair = new QGroupBox(QString(s.setting) == "CTCSSCT" ? QString() : "Port " + n, home);
                if (QString(s.setting) == "CTCSSCT") pair->setObjectName("FramePLCT" + n);
                auto* pl = new QVBoxLayout(pair);
                auto* zero = new QRadioButton(s.caption, pair);
                zero->setObjectName(s.name + n);
                auto* one = new QRadioButton(s.caption1, pair);
                one->setObjectName(s.name1 + n);
                // The designed order puts "Hi" above "Lo" and "COS" above "Tone".
                if (QString(s.setting) == "PLEncodePolarity") { pl->addWidget(one); pl->addWidget(zero); }
                else { pl->addWidget(zero); pl->addWidget(one); }
                // The stored text follows the button, not its place on screen: "Lo" stores "0" and
                // "Hi" stores "1" although "Hi" stands above.
                bindOptions({{zero, "0"}, {one, "1"}}, f, p);
                made[s.setting] = pair;
                if (QString(s.setting) == "COSClose") evaluateRow->addWidget(pair);
                if (QString(s.setting) == "PLEncodePolarity") polarityRow->addWidget(pair);
            }
        }
        // Each name in kColumnOrder must match a setting of the table exactly. The lookup with []
        // would otherwise create a null entry and hand that to the layout.
        for (const char* name : kColumnOrder) {
            if (QString(name) == "PLAccess") col->addWidget(new QLabel("Access Mode", frame));
            col->addWidget(made[name]);
        }
        auto* encode = new QGroupBox("Tone Encode Control", frame);
        auto* el = new QVBoxLayout(encode);
        // These two were made as children of the port frame in the loop above and now move into
        // the nested box. They are absent from kColumnOrder, so nothing has laid them out before.
        made["CTCSSID"]->setParent(encode);
        made["CTCSSCT"]->setParent(encode);
        el->addWidget(made["CTCSSID"]);
        el->addWidget(made["CTCSSCT"]);
        col->addWidget(encode);
        col->addStretch(1);
        outer->addWidget(frame);
    }

    rightColumn->addWidget(evaluate);
    rightColumn->addWidget(polarity);
    auto* allowBox = new QCheckBox("Allow Speech w/Terminator", this);
    allowBox->setObjectName("AllowTerminatorSpeechSet");
    bindCheck(allowBox, terminatorSpeech);
    rightColumn->addWidget(allowBox);
    rightColumn->addStretch(1);
    outer->addLayout(rightColumn);
    layOutWindow(this, outer, applyCancelColumn(this, "All", "&Cancel Changes"));

    // Both buttons are looked up by object name, so the Apply/Cancel column has to exist before
    // this point.
    setApplyButton(findChild<QPushButton*>("Apply"));
    setCancelButton(findChild<QPushButton*>("CancelChanges"),
                    "This will cancel all Port Switch changes made since your last Port Switch 'Apply' or "
                    "Port Switch 'Cancel Changes'",
                    "PORT SWITCH CANCEL CHANGES");

    // All seventeen switches of port 1 are committed, then those of port 2 and port 3, and the
    // controller-wide switch follows as the last.
    for (int p = 1; p <= 3; ++p)
        for (const auto& s : switches()) commit(*fields[s.setting], p);
    commit(terminatorSpeech);
    // A raised port-switch flag keeps the file unsaved until the upload sends it. The inactivity
    // switch has no upload command, so its flag would never drop: it is left out.
    for (const auto& s : switches())
        if (QString(s.setting) != "DisableTimeout") unsavedWhileRaised(s.flag, 3);

    // Loading comes after the fields, bindings and commits are registered; keep new registrations
    // above it.
    load();
}

} // namespace tlx::editors
