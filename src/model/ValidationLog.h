#pragma once
// The validation log "error.log": created afresh by every load that passes the firmware-version
// test, three header lines, then one entry per replaced or completed value. Text in Windows-1252,
// every line ended by CR LF.
#include <QFile>
#include <QString>

namespace tlx {

class ValidationLog {
public:
    ~ValidationLog() { close(); }

    // Creates the file, owner only (an old one is overwritten, a symbolic link in its place is
    // replaced, not followed). False when it cannot be created.
    bool create(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // Writes lines, each ended by CR LF. False when the write failed (the log is then closed).
    bool writeLines(const QString& text);
    // Flushes and closes; false when the last writes did not reach the file.
    bool close();

    // When the file has vanished while the load runs, it is created anew and written from then on.
    bool reopenIfMissing();

private:
    QFile file_;
    QString path_;
};

} // namespace tlx
