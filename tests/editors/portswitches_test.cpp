// The Port Switches window: every switch's flag, the option pairs, the access-mode list and the
// unsaved rule of raised flags.
#include "editors/PortSwitches.h"
#include "ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tlx;
using namespace tlx::editors;

namespace {

// Gives ports 1 to 3 the same known values, as strings, so that a test can tell which way a click
// will go. Five switches start on and eleven off; PLAccess "1" is the middle entry of the
// access-mode list.
void fillModel() {
    M = Model{};
    for (int p = 1; p <= 3; ++p) {
        for (auto* s : {&M.TxEnable, &M.RxEnable, &M.FDup, &M.DTMFEnable, &M.MonMix}) (*s)[p] = "1";
        for (auto* s : {&M.DisableTimeout, &M.SpeechOverride, &M.SpeechIDOverride, &M.DTMFNeedPL, &M.DTMFMute,
                        &M.DTMFCovertone, &M.Kerchunk, &M.CTCSSID, &M.CTCSSCT, &M.PLEncodePolarity, &M.COSClose})
            (*s)[p] = "0";
        M.PLAccess[p] = "1";
    }
    M.AllowTerminatorSpeech = "0";
    M.FileSaved = true;
}

} // namespace

class PortSwitchesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PortSwitches> w;
    std::unique_ptr<test::ScriptedUi> ui;
    // Finds a control by type and name. A wrong name ends the whole run with that name in the
    // output, instead of a null pointer reaching the caller. QVERIFY would not do here, since it
    // returns without a value.
    template <class T> T* c(const QString& n) {
        auto* x = w->findChild<T*>(n);
        if (!x) qFatal("no control %s", qPrintable(n));
        return x;
    }

private slots:
    // Unlike tests that depend on the focus, these need no active window: click() and
    // setCurrentIndex() work without it.
    void init() {
        fillModel();
        ui = std::make_unique<test::ScriptedUi>();
        w = std::make_unique<PortSwitches>();
        w->show();
    }
    void cleanup() { w.reset(); ui.reset(); }

    // The number in each row is a position in the flags array of the test below, so both lists
    // must keep the same order. PLID, for example, is 11 and stands for CTCSSIDChanged.
    void eachSwitchRaisesItsOwnFlag_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("which");  // index into the flags below
        const char* checks[] = {"TxEnable", "RxEnable", "FDup", "DTMFEnable", "DTMFNeedPL", "DTMFMute",
                                "DTMFCovertone", "MonMix", "Kerchunk", "SpeechOverride", "SpeechIDOverride", "PLID"};
        // The ending 3 picks the control of port 3; ports 1 and 2 are left to show that the flag
        // does not spill over.
        for (int i = 0; i < 12; ++i) QTest::newRow(checks[i]) << QString(checks[i]) + "3" << i;
        QTest::newRow("PLCT") << "PLCT3" << 12;
        QTest::newRow("PLHigh") << "PLHigh3" << 13;
        QTest::newRow("PLCloseSet") << "PLCloseSet3" << 14;
    }
    void eachSwitchRaisesItsOwnFlag() {
        QFETCH(QString, control);
        QFETCH(int, which);
        PortFlags* flags[] = {&M.TxEnableChanged, &M.RxEnableChanged, &M.FDupChanged, &M.DTMFEnableChanged,
                              &M.DTMFNeedPLChanged, &M.DTMFMuteChanged, &M.DTMFCovertoneChanged, &M.MonMixChanged,
                              &M.KerchunkChanged, &M.SpeechOverrideChanged, &M.SpeechIDOverrideChanged,
                              &M.CTCSSIDChanged, &M.CTCSSCTChanged, &M.PLEncodePolarityChanged, &M.COSCloseChanged};
        auto* b = c<QAbstractButton>(control);
        // Each click is a real change: a check box toggles, and the three option buttons in the
        // rows are the ones not chosen under the model's "0".
        b->click();
        QVERIFY(EditWindow::isRed(b));
        // In this window 0 marks an edit waiting for Apply, and -1 again means none.
        QCOMPARE(M.PortSwitchesUnapplied, int16_t(0));
        w->Apply();
        // Goes through all fifteen flags, so a switch wired to a neighbour's flag fails twice: its
        // own is missing and the other is up.
        for (int i = 0; i < 15; ++i) {
            QCOMPARE((*flags[i])[3], i == which);
            QVERIFY(!(*flags[i])[1] && !(*flags[i])[2]);
        }
        QVERIFY(!M.FileSaved);
        QCOMPARE(M.PortSwitchesUnapplied, int16_t(-1));
        QVERIFY(!EditWindow::isRed(b));
    }

    // Both buttons of a pair share one value and take their colour together, by comparing that
    // value with the model.
    void optionPairValuesAndColours() {
        QVERIFY(c<QRadioButton>("COSCloseSet2")->isChecked());
        c<QRadioButton>("PLCloseSet2")->click();
        QVERIFY(EditWindow::isRed(c<QRadioButton>("COSCloseSet2")) && EditWindow::isRed(c<QRadioButton>("PLCloseSet2")));
        c<QRadioButton>("COSCloseSet2")->click();  // back to the model's value: both black again
        QVERIFY(!EditWindow::isRed(c<QRadioButton>("COSCloseSet2")) && !EditWindow::isRed(c<QRadioButton>("PLCloseSet2")));
        // Going back to the old value clears the colour but not the pending mark; that waits for
        // Apply or Cancel Changes.
        QCOMPARE(M.PortSwitchesUnapplied, int16_t(0));
        c<QRadioButton>("PLHigh1")->click();
        c<QRadioButton>("PLCT1")->click();
        w->Apply();
        QCOMPARE(M.PLEncodePolarity[1], QString("1"));
        QCOMPARE(M.CTCSSCT[1], QString("1"));
        QCOMPARE(M.COSClose[2], QString("0"));
        // Port 2 was clicked twice and ended at its old "0", so Apply raises no flag for it.
        QVERIFY(!M.COSCloseChanged[2]);
    }

    // The window is built again because the model is read when it loads. "7" is neither of the
    // pair's values, and the "0" button is chosen in its place, so that the pair is not left
    // without a choice.
    void unknownPairValueShowsTheZeroButton() {
        w.reset();
        M.CTCSSCT[2] = "7";
        w = std::make_unique<PortSwitches>();
        QVERIFY(c<QRadioButton>("PLCOS2")->isChecked());
    }

    // The list position is the stored value: "1" shows the entry at position 1, and choosing
    // position 2 stores "2".
    void accessModeList() {
        auto* list = c<QComboBox>("AccessMode2");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentText(), QString("Tone & Carrier"));
        list->setCurrentIndex(2);
        QCOMPARE(list->currentText(), QString("Tone Only"));
        w->Apply();
        QCOMPARE(M.PLAccess[2], QString("2"));
        QVERIFY(M.PLAccessChanged[2]);
    }

    // This switch has one value and one flag, not one for each port. The loop looks at the
    // TxEnable flags as a sample of the port flags.
    void terminatorSpeechRaisesNoPortFlag() {
        c<QCheckBox>("AllowTerminatorSpeechSet")->click();
        w->Apply();
        QCOMPARE(M.AllowTerminatorSpeech, QString("1"));
        QVERIFY(M.AllowTerminatorSpeechChanged);
        QVERIFY(!M.FileSaved);
        for (int p = 1; p <= 3; ++p) QVERIFY(!M.TxEnableChanged[p]);
    }

    // Apply counts flags that are still up as well as new changes, so saving alone does not settle
    // a change that has not been uploaded.
    void raisedFlagsKeepTheFileUnsaved() {
        c<QCheckBox>("MonMix1")->click();
        w->Apply();
        M.FileSaved = true;  // saved, not uploaded
        w->Apply();          // nothing changed, the raised flag still counts
        QVERIFY(!M.FileSaved);
    }

    // The exception to the rule above. If this flag counted while it is up, every later Apply
    // would mark the file unsaved again, so only a fresh change does.
    void inactivitySwitchMarksUnsavedOnlyWhenChanged() {
        c<QCheckBox>("DisableTimeout1")->click();
        w->Apply();
        QVERIFY(M.DisableTimeoutChanged[1]);
        QVERIFY(!M.FileSaved);
        M.FileSaved = true;  // saved; no upload ever lowers this flag
        w->Apply();
        QVERIFY(M.FileSaved);
    }

    void cancelChanges() {
        c<QCheckBox>("Kerchunk2")->click();
        ui->answer(Answer::Yes);
        w->CancelChanges();
        QCOMPARE(ui->messages()[0].text, QString("This will cancel all Port Switch changes made since your last Port "
            "Switch 'Apply' or Port Switch 'Cancel Changes'\r\n\r\nYes to proceed, No to return to editing without cancelling"));
        QCOMPARE(ui->messages()[0].title, QString("PORT SWITCH CANCEL CHANGES"));
        // The box is back at the model's "0", and the click before it left nothing pending.
        QVERIFY(!c<QCheckBox>("Kerchunk2")->isChecked());
        QCOMPARE(M.PortSwitchesUnapplied, int16_t(-1));
    }
};

QTEST_MAIN(PortSwitchesTest)
#include "portswitches_test.moc"
