// A model saved by the writer loads back unchanged and logs nothing but the header.
#include "loader_fixture.h"
#include "model/DatWriter.h"
#include "model/Registry.h"
#include <QFile>

namespace tlx::test {
namespace {

class LoaderRoundTrip : public LoaderTest {};

QStringList modelTexts() {
    QStringList t;
    for (const DatKey& k : DatKeys())
        if (k.hasText()) t << k.key + u'=' + k.text();
    return t;
}

TEST_F(LoaderRoundTrip, SavedModelLoadsBackWithOnlyTheHeader) {
    // A valid file, and the models that defaults made of a broken and of an empty file.
    for (const char* source : {"valid.dat", "broken.dat", "missing.dat"}) {
        SCOPED_TRACE(source);
        M.CurrentDatFile = dat;
        writeDat(dataFile(QString::fromLatin1(source)));
        ASSERT_EQ(load(), 0);
        const QStringList before = modelTexts();

        M.CurrentDatFile = home.filePath(QStringLiteral("saved.dat"));
        QFile::remove(M.CurrentDatFile);
        ASSERT_EQ(FileWrite(), 0);
        ui.clear();
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(logText(), QStringLiteral("RESULTS OF dat EDIT/VALIDATION\r\nLoad of file: ") + M.CurrentDatFile +
                                 QStringLiteral("\r\nInitiated at: 20261227 1405\r\n"));
        EXPECT_TRUE(ui.shown.isEmpty());
        EXPECT_EQ(modelTexts(), before);
    }
}

} // namespace
} // namespace tlx::test
