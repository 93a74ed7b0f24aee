// ReadSetting / WriteSetting and the INI document against files on disk.
#include "RefusingFileSystem.h"
#include "TempDir.h"
#include "ScriptedUi.h"
#include "model/ErrorBox.h"
#include "model/Ini.h"
#include <gtest/gtest.h>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tlx;
using tlx::test::ScriptedUi;
using tlx::test::RefusingFileSystem;
using tlx::test::TempFolder;

namespace {

// The file type bits are masked off, leaving the permission bits together with setuid, setgid and
// sticky, so results compare directly with values like 0600. The struct starts zeroed, so a failed
// stat gives 0, which matches none of the modes expected below.
unsigned modeOf(const QString& file) {
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mode & 07777;
}

// Here file holds the raw bytes as they would lie on disk, in Windows-1252, while section, key and
// expected are text. A key or section with accents is therefore spelled in UTF-8 in the same case
// that has single-byte letters in file. The text in what names the case when a check fails.
struct ReadCase {
    const char* what;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Each case runs twice, once through the path on disk and once through a document parsed from the
// same bytes, so the two ReadSetting overloads cannot drift apart.
TEST_P(IniRead, ReadsLikeTheProfileFunctions) {
    const ReadCase& c = GetParam();
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("case.ini");
    TempFolder::write(file, c.file);
    EXPECT_EQ(ReadSetting(c.section, c.key, file), c.expected) << c.what;
    // The same answer from a document in memory.
    EXPECT_EQ(ReadSetting(IniDocument::fromBytes(c.file), c.section, c.key), c.expected) << c.what;
    EXPECT_TRUE(ui.shown.isEmpty()) << "reading never shows a box";
}

// 253 letters, one blank and 46 letters make 300 characters. A cut at 254 keeps the 253 a's and
// the blank, and trimming then drops the blank. If trimming came before the cut, the result would
// still end in a blank, so the case fixes the order of the two steps.
const QByteArray k300 = QByteArray(253, 'a') + ' ' + QByteArray(46, 'b');

// Three rules are easy to miss in these cases. Quotes go only as a matching pair, and the text
// inside is trimmed again, so "  x y  " gives x y. Only the exact spelling Default reads as empty;
// default is an ordinary value. Names match in any case, and the first match ends the search, so a
// key present only in a second [S] is not found. The NUL case passes its length of 12 because a
// QByteArray built from a plain literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"plain key", "[Timers]\r\nHangTime(1)=50\r\n", "Timers", "HangTime(1)", "50"},
        ReadCase{"names fold case", "[timers]\r\nhangtime(1)=50\r\n", "TIMERS", "HangTime(1)", "50"},
        ReadCase{"Default reads empty", "[S]\r\nk=Default\r\n", "S", "k", ""},
        ReadCase{"default in other case is a value", "[S]\r\nk=default\r\n", "S", "k", "default"},
        ReadCase{"blanks around the value", "[S]\r\nk=   5 0  \r\n", "S", "k", "5 0"},
        ReadCase{"tabs around names and value", "\t[ S ]\t\r\n\tk\t=\tv\t\r\n", "S", "k", "v"},
        ReadCase{"300 characters give 254, then trimmed", "[S]\r\nk=" + k300 + "\r\n", "S", "k",
                 QString(253, 'a')},
        ReadCase{"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
        ReadCase{"missing key", "[S]\r\nk=1\r\n", "S", "j", ""},
        ReadCase{"missing section", "[S]\r\nk=1\r\n", "T", "k", ""},
        ReadCase{"first section wins", "[S]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", "S", "k", "1"},
        ReadCase{"a later duplicate section is not searched", "[S]\r\nk=1\r\n[s]\r\nj=3\r\n", "S", "j", ""},
        ReadCase{"first key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
        ReadCase{"key of another section", "[S]\r\nk=1\r\n[T]\r\n", "T", "k", ""},
        ReadCase{"keys before any section belong to none", "k=1\r\n[S]\r\n", "S", "k", ""},
        ReadCase{"double quotes removed", "[S]\r\nk=\"  x y  \"\r\n", "S", "k", "x y"},
        ReadCase{"single quotes removed", "[S]\r\nk='x'\r\n", "S", "k", "x"},
        ReadCase{"unmatched quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
        ReadCase{"a lone quote is kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        ReadCase{"value holding =", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        ReadCase{"line without = reads empty", "[S]\r\nk\r\n", "S", "k", ""},
        ReadCase{"comment line is no key", "[S]\r\n;k=1\r\n", "S", ";k", ""},
        ReadCase{"LF line ends", "[S]\nk=1\nj=2\n", "S", "j", "2"},
        ReadCase{"lone CR line ends", "[S]\rk=1\rj=2", "S", "j", "2"},
        ReadCase{"no line end at the end", "[S]\r\nk=7", "S", "k", "7"},
        ReadCase{"header needs its bracket", "[S\r\nk=1\r\n", "S", "k", ""},
        ReadCase{"name runs to the last bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
        ReadCase{"Windows-1252 text", "[S]\r\nk=\x80 caf\xe9\r\n", "S", "k", QString::fromUtf8("€ café")},
        ReadCase{"Windows-1252 letters fold case", "[\xc9T\xc9]\r\nk=1\r\n", "\xc3\xa9t\xc3\xa9", "k", "1"},
        ReadCase{"NUL bytes dropped from values", QByteArray("[S]\r\nk=a\0b\r\n", 12), "S", "k", "ab"}));

// A missing file, an empty path, a folder and an oversized file must look the same to the caller:
// an empty string and no box. Only the write at the end may report anything.
TEST(IniReadBadFiles, AnswerEmptyAndNeverCrash) {
    TempFolder dir;
    ScriptedUi ui;
    EXPECT_EQ(ReadSetting("S", "k", dir.path("missing.ini")), "");
    EXPECT_EQ(ReadSetting("S", "k", ""), "");
    EXPECT_EQ(ReadSetting("S", "k", dir.path("")), "") << "a folder";

    // Binary: NUL bytes, stray CRs, every byte value.
    QByteArray binary;
    // 7919 is odd, so multiplying by it modulo 256 visits each byte value once in every 256 steps;
    // 4096 steps make 16 full rounds. The product stays near 32 million, well inside an int.
    for (int i = 0; i < 4096; ++i) binary.append(char(i * 7919 % 256));
    // The leading CRLF ends whatever line the noise left open, so [S] starts a line of its own.
    // The length of 20 is given because the literal holds NULs that must reach the file.
    binary += QByteArray("\r\n[S]\r\nk=found\r\n\0\0\0[", 20);
    const QString bin = dir.path("binary.dat");
    TempFolder::write(bin, binary);
    EXPECT_EQ(ReadSetting("S", "k", bin), "found");

    // Lines of a megabyte.
    const QString huge = dir.path("huge.dat");
    // The second long line is a run of opening brackets with no closing one. It must not count as
    // a header, or section S would end there and the lookup of j below would come back empty.
    TempFolder::write(huge, "[S]\r\nk=" + QByteArray(1 << 20, 'x') + "\r\n" + QByteArray(1 << 20, '[') +
                                "\r\nj=2\r\n");
    EXPECT_EQ(ReadSetting("S", "k", huge), QString(254, 'x'));
    EXPECT_EQ(ReadSetting("S", "j", huge), "2");

    // Larger than any INI file: read as empty rather than held in memory.
    const QString tooBig = dir.path("toobig.dat");
    {
        // The file begins with a valid section and key, so an empty answer can only come from the
        // size limit, which it passes by a single byte. The inner scope closes the file before it
        // is read.
        QFile f(tooBig);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[S]\r\nk=1\r\n");
        ASSERT_TRUE(f.resize(IniDocument::kMaxFileBytes + 1));
    }
    EXPECT_EQ(ReadSetting("S", "k", tooBig), "");

    // Unreadable (no read permission; root reads anyway, which is fine too).
    const QString locked = dir.path("locked.dat");
    TempFolder::write(locked, "[S]\r\nk=1\r\n");
    ::chmod(QFile::encodeName(locked).constData(), 0);
    const QString v = ReadSetting("S", "k", locked);
    EXPECT_TRUE(v.isEmpty() || v == "1");
    EXPECT_TRUE(ui.shown.isEmpty());

    // A FIFO at the path: no hang, nothing read, and a write refused with the box.
    const QString fifo = dir.path("fifo.ini");
    // A blocking open of a FIFO for reading waits until some writer appears. No writer ever comes
    // here, so code that opened the path that way would stop the test run at the next line.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadSetting("S", "k", fifo), "");
    EXPECT_FALSE(WriteSetting("S", "k", "v", fifo));
    // The count covers the whole test, so it also shows that the read of the FIFO just before
    // added no box of its own.
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST(IniWrite, CreatesAMissingFileWithSectionAndKey) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("new.ini");
    // A missing file is no error for a write: it counts as an empty document, to which the section
    // and then the key are added, both with CRLF ends.
    EXPECT_TRUE(WriteSetting("Main", "ComPort", "2", file));
    EXPECT_EQ(TempFolder::read(file), "[Main]\r\nComPort=2\r\n");
    EXPECT_EQ(modeOf(file), 0600u) << "new files are owner-only";
    EXPECT_EQ(ReadSetting("Main", "ComPort", file), "2");
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST(IniWrite, KeepsEveryOtherLineByteForByte) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("keep.dat");
    // LF and CRLF ends, a tab, outer blanks, quotes and a line without an equals sign are mixed
    // here, so a save that tidied lines it was not asked to change would show up in the byte
    // comparison.
    const QByteArray before =
        "; hand-written notes\n"
        "[Timers]\r\n"
        "  HangTime(1) = 50  \r\n"
        "TimeOut(1)=\t180\n"
        "\r\n"
        "[Other]\r\n"
        "Note = \"keep me\" \r\n"
        "odd line without equals\r\n"
        "\r\n";
    TempFolder::write(file, before);

    // Replaced where it stands, the file's own spelling of the name kept.
    ASSERT_TRUE(WriteSetting("timers", "hangtime(1)", "60", file));
    // A new key goes after the section's last key, before the blank line.
    ASSERT_TRUE(WriteSetting("Timers", "IIDTime(1)", "10", file));
    // A new key in the last section, and a new section at the end.
    ASSERT_TRUE(WriteSetting("Other", "Added", "", file));
    ASSERT_TRUE(WriteSetting("New", "k", "v", file));
    // The replaced line loses its blanks around name and value, while TimeOut(1) keeps its tab and
    // its bare LF. New lines end in CRLF whatever their neighbours use. A line without an equals
    // sign counts as a key line, so Added= goes after it and before the blank line. The new
    // section follows that blank line with no extra one put in.
    EXPECT_EQ(TempFolder::read(file),
              "; hand-written notes\n"
              "[Timers]\r\n"
              "HangTime(1)=60\r\n"
              "TimeOut(1)=\t180\n"
              "IIDTime(1)=10\r\n"
              "\r\n"
              "[Other]\r\n"
              "Note = \"keep me\" \r\n"
              "odd line without equals\r\n"
              "Added=\r\n"
              "\r\n"
              "[New]\r\n"
              "k=v\r\n");
    EXPECT_EQ(ReadSetting("Other", "Added", file), "") << "an empty value reads empty, the key stays";
    EXPECT_EQ(ReadSetting("Other", "Note", file), "keep me");
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST(IniWrite, AFileWithoutFinalLineEndGetsOneBeforeNewLines) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("noeol.ini");
    TempFolder::write(file, "[A]\r\nx=1");
    // The last line x=1 has no end of its own. Without one added first, the new key would be glued
    // to it as x=1y=2 and both settings would be damaged.
    ASSERT_TRUE(WriteSetting("A", "y", "2", file));
    ASSERT_TRUE(WriteSetting("B", "z", "3", file));
    EXPECT_EQ(TempFolder::read(file), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");

    TempFolder::write(file, "[A]");
    // The file was just rewritten by other means than WriteSetting. Clearing the cache keeps this
    // check independent of whether the change on disk gets noticed, which the IniCache test
    // covers.
    ClearIniCache();
    ASSERT_TRUE(WriteSetting("A", "k", "v", file));
    EXPECT_EQ(TempFolder::read(file), "[A]\r\nk=v\r\n");
}

TEST(IniWrite, NoLineBreakOrNulReachesTheFile) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("inject.dat");
    // The literal is split after \0 because \03 would be read as one octal escape. The 22
    // characters include the NUL. Once CR, LF and NUL are dropped, the rest stays on one line as a
    // plain value, so no second [Unlock] section comes into being.
    ASSERT_TRUE(WriteSetting("Unlock", "Lock", QString::fromLatin1("12\r\n[Unlock]\r\nLock=9\0" "3", 22), file));
    // Names lose more than line breaks: the section also drops its closing bracket and the key its
    // equals sign, since either would end the name early when read back. Thus Sec]\r\n[X becomes
    // Sec[X, and Key=\n becomes Key.
    ASSERT_TRUE(WriteSetting("Sec]\r\n[X", "Key=\n", "v", file));
    EXPECT_EQ(TempFolder::read(file), "[Unlock]\r\nLock=12[Unlock]Lock=93\r\n[Sec[X]\r\nKey=v\r\n");
    EXPECT_EQ(ReadSetting("Unlock", "Lock", file), "12[Unlock]Lock=93");
}

TEST(IniWrite, WritesWindows1252) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("cp.ini");
    // Each character becomes one byte: the euro sign is 0x80 and é is 0xE9, the same bytes the
    // reading cases decode. Omega has no place in Windows-1252, so it cannot be read back once
    // saved.
    ASSERT_TRUE(WriteSetting("S", "k", QString::fromUtf8("€é\u03A9"), file));
    EXPECT_EQ(TempFolder::read(file), "[S]\r\nk=\x80\xe9?\r\n") << "a character outside the code page becomes ?";
}

TEST(IniWrite, AReadOnlyFileShowsTheErrorBoxAndStaysAsItWas) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("readonly.dat");
    TempFolder::write(file, "[Unlock]\r\nLock=1\r\n");
    // A rename needs write permission on the folder, not on the file it replaces. A save that
    // works by renaming must therefore look at the file's own mode to refuse here.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_FALSE(WriteSetting("Unlock", "Lock", "2", file));
    EXPECT_EQ(TempFolder::read(file), "[Unlock]\r\nLock=1\r\n");
    // The failed write must not leave its new value in the cache either: a later read still
    // answers 1, as the disk does.
    EXPECT_EQ(ReadSetting("Unlock", "Lock", file), "1");
    ASSERT_EQ(ui.messages().size(), 1);
    const auto box = ui.messages().first();
    EXPECT_EQ(box.title, "***** TLX SYSTEM ERROR *****");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    const QStringList lines = box.text.split("\r\n");
    // The text is always laid out in the same seven lines, joined by CRLF: number, error,
    // location, a blank, the extra text (here the file path), a blank and the closing request.
    // Error 13 is EACCES, passed on with the system's own wording.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Error Number = 13");
    EXPECT_EQ(lines[1], "Error = Permission denied");
    EXPECT_EQ(lines[2], "Location = Declarations: WriteSetting");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], file);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Please save this information for support assistance");
}

TEST(IniWrite, AMissingFolderShowsTheErrorBox) {
    TempFolder dir;
    ScriptedUi ui;
    // Saving creates a missing file but not missing folders, so the system's ENOENT, number 2,
    // reaches the box.
    const QString file = dir.path("no/such/folder/x.ini");
    EXPECT_FALSE(WriteSetting("S", "k", "v", file));
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.startsWith("Error Number = 2\r\nError = No such file or directory\r\n"));
}

TEST(IniWrite, AnExistingFileKeepsItsPermissionsAndNoTemporaryFileRemains) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("perm.ini");
    TempFolder::write(file, "[S]\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    ASSERT_TRUE(WriteSetting("S", "k", "v", file));
    // 0640 differs from the 0600 given to new files, so this mode can only have been carried over
    // from the file being replaced.
    EXPECT_EQ(modeOf(file), 0640u);
    // The temporary names begin with a dot, so without QDir::Hidden a leftover would not be listed
    // and the check would pass wrongly.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"perm.ini"});
}

// A save killed between writing its temporary file and the rename leaves a partial copy beside
// the file, access codes and all. The next save of that file removes it; a temporary file that
// another save still holds, and names that are not this file's temporaries, stay.
TEST(IniWrite, TheNextSaveRemovesWhatAnInterruptedSaveLeftBehind) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("codes.dat");
    TempFolder::write(file, "[Unlock]\r\nLock=1234\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0600);
    const QString abandoned = dir.path(".codes.dat.tmp1x7k2q");   // the killed save's partial copy
    const QString inProgress = dir.path(".codes.dat.tmp9zz0");    // another save, still writing
    // Each name misses the pattern of this file's temporaries in one way: nothing after tmp, a
    // hyphen after tmp, another file's name, and no leading dot.
    const QStringList strangers{".codes.dat.tmp", ".codes.dat.tmp-notes", ".other.dat.tmp1x7k2q", "codes.dat.tmpab"};
    TempFolder::write(abandoned, "[Unlock]\r\nLock=12");
    TempFolder::write(inProgress, "[Unlock]\r\n");
    for (const QString& name : strangers) TempFolder::write(dir.path(name), "keep");
    const int busy = ::open(QFile::encodeName(inProgress).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    // A flock lock belongs to the open file, not to the process. A lock held through this
    // descriptor therefore blocks a second open of the same file even within this process, which
    // lets the test play the part of another running save.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(WriteSetting("Unlock", "Lock", "5678", file));
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(inProgress));
    for (const QString& name : strangers) EXPECT_TRUE(QFileInfo::exists(dir.path(name))) << name.toStdString();
    EXPECT_EQ(TempFolder::read(file), "[Unlock]\r\nLock=5678\r\n");
    EXPECT_EQ(modeOf(file), 0600u);

    // Once that save has ended without its rename, the next save removes its file too.
    ::close(busy);
    ASSERT_TRUE(WriteSetting("Unlock", "Lock", "9012", file));
    QStringList expected = strangers;
    expected << "codes.dat";
    expected.sort();
    QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted the same way before comparing, because the order entryList returns
    // need not match that of QStringList::sort.
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST(IniWrite, WritesThroughASymbolicLink) {
    TempFolder dir;
    ScriptedUi ui;
    const QString target = dir.path("real.ini");
    const QString link = dir.path("link.ini");
    TempFolder::write(target, "[S]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(WriteSetting("S", "k", "2", link));
    // Renaming a temporary file onto the link's own path would replace the link with a regular
    // file and leave the target stale. The save has to find the target first and replace that.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TempFolder::read(target), "[S]\r\nk=2\r\n");
}

// Where the file system refuses file locks (ENOLCK on an NFS mount without a lock service, a file
// system without locks) a save goes on without the lock. A close that fails once the file is in
// place is no failed save either.
TEST(IniWrite, SavesWhereLocksAreRefusedOrTheLastCloseFails) {
    // Zero means that the call in question is not made to fail. The last case combines both
    // failures in one save.
    struct { const char* what; int lockError, closeError; } cases[] = {
        {"ENOLCK", ENOLCK, 0}, {"EOPNOTSUPP", EOPNOTSUPP, 0}, {"EINVAL", EINVAL, 0}, {"EBADF", EBADF, 0},
        {"close EIO", 0, EIO}, {"ENOLCK and close EIO", ENOLCK, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        ScriptedUi ui;
        const QString file = dir.path("tlx.ini");
        // The object lives for one round of the loop, so each case starts without the refusals of
        // the one before, and both writes and the direct save below run under it.
        const RefusingFileSystem fs(c.lockError, c.closeError);
        EXPECT_TRUE(WriteSetting("Main", "LastVQFile", "/home/a.dat", file));  // a new file
        EXPECT_TRUE(WriteSetting("Main", "ComPort", "2", file));               // the file replaced
        EXPECT_EQ(TempFolder::read(file), "[Main]\r\nLastVQFile=/home/a.dat\r\nComPort=2\r\n");
        EXPECT_EQ(modeOf(file), 0600u);
        // Both start with values that a successful save would not report, so the checks below
        // prove that save sets them to 0 and to empty text rather than leaving them alone.
        int error = -1;
        QString text = "unset";
        EXPECT_TRUE(IniDocument::fromBytes("[S]\r\nk=1\r\n").save(dir.path("doc.ini"), 0600, &error, &text));
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(TempFolder::read(dir.path("doc.ini")), "[S]\r\nk=1\r\n");
        QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        EXPECT_EQ(left, QStringList({"doc.ini", "tlx.ini"})) << "no temporary file stays";
        EXPECT_TRUE(ui.shown.isEmpty());
    }
}

TEST(IniCache, SeesChangesMadeBehindTheProgramsBack) {
    TempFolder dir;
    ScriptedUi ui;
    const QString file = dir.path("changed.ini");
    TempFolder::write(file, "[S]\r\nk=1\r\n");
    EXPECT_EQ(ReadSetting("S", "k", file), "1");
    // The file grows from 10 to 11 bytes, so its size alone gives the change away even if both
    // writes fall within the same clock tick.
    TempFolder::write(file, "[S]\r\nk=22\r\n");  // rewritten in place: same inode, new size
    EXPECT_EQ(ReadSetting("S", "k", file), "22");
    QFile::remove(file);
    // A deleted file must not go on being answered from the cache.
    EXPECT_EQ(ReadSetting("S", "k", file), "");
    TempFolder::write(file, "[S]\r\nk=3\r\n");
    EXPECT_EQ(ReadSetting("S", "k", file), "3");
    // A document held across a write stays as it was read.
    const auto held = IniFile(file);
    ASSERT_TRUE(WriteSetting("S", "k", "4", file));
    EXPECT_EQ(ReadSetting(*held, "S", "k"), "3");
    EXPECT_EQ(ReadSetting("S", "k", file), "4");
}

TEST(IniDocument, BytesRoundTripUnchanged) {
    // A UTF-8 byte-order mark (some editors add one) does not hide the first section.
    const QByteArray odd("\xef\xbb\xbf[S]\r\r\n\n k = v \r\n;c\rtail\0x", 28);
    // The 28 bytes mix a lone CR, CRLF, LF, blanks around a key and a NUL. Reading trims and drops
    // some of these, but toBytes must give back every one, since untouched lines are saved from
    // what the document holds.
    const IniDocument doc = IniDocument::fromBytes(odd);
    EXPECT_EQ(doc.toBytes(), odd);
    EXPECT_EQ(ReadSetting(doc, "S", "k"), "v");
}

TEST(ErrorBox, LocationLineWithAndWithoutDetail) {
    ScriptedUi ui;
    // With no detail the location ends after the procedure name, without a trailing colon. The
    // empty extra text still keeps its line, so the layout stays at seven lines.
    ReportError("Declarations", "ReadSetting", "", "", 5, "Invalid procedure call or argument");
    ReportError("Upload", "fSendUpdate", "port 2", "extra text", 8, "x");
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text,
              "Error Number = 5\r\nError = Invalid procedure call or argument\r\nLocation = Declarations: ReadSetting\r\n"
              "\r\n\r\n\r\nPlease save this information for support assistance");
    EXPECT_EQ(ui.messages()[1].text,
              "Error Number = 8\r\nError = x\r\nLocation = Upload: fSendUpdate: port 2\r\n\r\nextra text\r\n\r\n"
              "Please save this information for support assistance");
}

TEST(FileNameFromPath, SplitsAtEitherSlash) {
    EXPECT_EQ(FileNameFromPath("C:\\VQ\\data\\site.dat"), "site.dat");
    EXPECT_EQ(FileNameFromPath("/home/op/tlx/site.dat"), "site.dat");
    // The cut comes at the last separator of either kind. Splitting at the forward slash alone
    // would give a\b.dat here.
    EXPECT_EQ(FileNameFromPath("/home/op\\mixed/a\\b.dat"), "b.dat");
    EXPECT_EQ(FileNameFromPath("site.dat"), "site.dat");
    // A path that ends in a separator has no file name, so the answer is empty rather than the
    // name of the last folder.
    EXPECT_EQ(FileNameFromPath("C:\\VQ\\"), "");
    EXPECT_EQ(FileNameFromPath(""), "");
}

} // namespace
