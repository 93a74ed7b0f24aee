/*
 * Holds the two download file paths and the one current progress window, a no-op until another is
 * installed, so that download steps can call it without a null check.
 */
#include "download/Download.h"

namespace tlx {

QString Memfile;
QString APMemfile;

namespace {

class NoProgress : public DownloadProgress {
public:
    void showStep(const QString&, Label, bool, int) override {}
    void setBarValue(int) override {}
    void hideWindow() override {}
    void unloadWindow() override {}
};

NoProgress noProgress;
DownloadProgress* currentProgress = &noProgress;

} // namespace

DownloadProgress& downloadProgress() { return *currentProgress; }

DownloadProgress* setDownloadProgress(DownloadProgress* p) {
    DownloadProgress* old = currentProgress;
    currentProgress = p ? p : &noProgress;
    // The no-op is reported as nullptr, so passing the result back in restores it.
    return old == &noProgress ? nullptr : old;
}


} // namespace tlx
