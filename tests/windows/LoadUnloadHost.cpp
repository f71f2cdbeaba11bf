// A host that loads and frees Numlet.dll several times with LoadLibrary and
// FreeLibrary and calls every export through the types of the public header.
// It follows the run-time's heap, where the library's blocks live: every
// load starts with an empty per-thread store (a thread's first fNumlet call
// makes an item again), and every unload frees all the items of the cycle,
// of ended threads too, leaving no more than a load without any call does.
// A probe DLL built from the same objects shows that the attach handler
// runs after the static constructors and the detach handler before the
// static destructors, on FreeLibrary and at process exit.
#include "Numlet.h"
#include "numlet/numlet_c.h"
#include "hosts/PlainHosts.h"
#include "support/Host.h"
#include "support/ShortenOptionsHost.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <malloc.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The decorated names the DLL exports, and the header's types for them.
struct Exports {
    decltype(fNumletIntoBuffer)* intoBuffer = nullptr;
    decltype(fNumletNewIntoBuffer)* newIntoBuffer = nullptr;
    decltype(fNumlet)* format = nullptr;
    decltype(SetMultibyteCodePage)* setCodePage = nullptr;
    decltype(GetMultibyteCodePage)* getCodePage = nullptr;
    decltype(SplitObjectName)* split = nullptr;
    const char* (*shortenInto)(IShortenNameOptions*, const char*, HDC, int, char*, unsigned,
                               bool*) = nullptr;
    const char* (*shortenInPlace)(IShortenNameOptions*, char*, HDC, int, bool*) = nullptr;
    decltype(BuildExtendedObjectName)* extend = nullptr;
    // The C functions.
    decltype(numlet_format)* cFormat = nullptr;
    decltype(numlet_format_with)* cFormatWith = nullptr;
    decltype(numlet_format_many)* cFormatMany = nullptr;
    decltype(numlet_split)* cSplit = nullptr;
    decltype(numlet_shorten)* cShorten = nullptr;
    decltype(numlet_shorten_in_place)* cShortenInPlace = nullptr;
    decltype(numlet_extend)* cExtend = nullptr;
    decltype(numlet_set_code_page)* cSetCodePage = nullptr;
    decltype(numlet_get_code_page)* cGetCodePage = nullptr;
    decltype(numlet_version)* cVersion = nullptr;
};

// Each entry points the matching member at the export of that name.
struct ExportName {
    const char* name;
    void (*bind)(Exports&, FARPROC);
};

template <typename F>
void Bind(F*& slot, FARPROC address)
{
    slot = reinterpret_cast<F*>(reinterpret_cast<void*>(address));
}

const ExportName kExports[] = {
    {"_Z17fNumletIntoBufferd15eRepresentationiimPci",
     [](Exports& e, FARPROC a) { Bind(e.intoBuffer, a); }},
    {"_Z20fNumletNewIntoBufferP26INumericValueFormatOptionsdPcib",
     [](Exports& e, FARPROC a) { Bind(e.newIntoBuffer, a); }},
    {"_Z7fNumletP26INumericValueFormatOptionsd", [](Exports& e, FARPROC a) { Bind(e.format, a); }},
    {"_Z20SetMultibyteCodePagei", [](Exports& e, FARPROC a) { Bind(e.setCodePage, a); }},
    {"_Z20GetMultibyteCodePagev", [](Exports& e, FARPROC a) { Bind(e.getCodePage, a); }},
    {"_Z15SplitObjectNameP19IShortenNameOptionsPKcPcS3_S3_",
     [](Exports& e, FARPROC a) { Bind(e.split, a); }},
    {"_Z24BuildShortenedObjectNameP19IShortenNameOptionsPKcP5HDC__iPcjPb",
     [](Exports& e, FARPROC a) { Bind(e.shortenInto, a); }},
    {"_Z24BuildShortenedObjectNameP19IShortenNameOptionsPcP5HDC__iPb",
     [](Exports& e, FARPROC a) { Bind(e.shortenInPlace, a); }},
    {"_Z23BuildExtendedObjectNameP18IShortenNameObjectiPcjii",
     [](Exports& e, FARPROC a) { Bind(e.extend, a); }},
    {"numlet_format", [](Exports& e, FARPROC a) { Bind(e.cFormat, a); }},
    {"numlet_format_with", [](Exports& e, FARPROC a) { Bind(e.cFormatWith, a); }},
    {"numlet_format_many", [](Exports& e, FARPROC a) { Bind(e.cFormatMany, a); }},
    {"numlet_split", [](Exports& e, FARPROC a) { Bind(e.cSplit, a); }},
    {"numlet_shorten", [](Exports& e, FARPROC a) { Bind(e.cShorten, a); }},
    {"numlet_shorten_in_place", [](Exports& e, FARPROC a) { Bind(e.cShortenInPlace, a); }},
    {"numlet_extend", [](Exports& e, FARPROC a) { Bind(e.cExtend, a); }},
    {"numlet_set_code_page", [](Exports& e, FARPROC a) { Bind(e.cSetCodePage, a); }},
    {"numlet_get_code_page", [](Exports& e, FARPROC a) { Bind(e.cGetCodePage, a); }},
    {"numlet_version", [](Exports& e, FARPROC a) { Bind(e.cVersion, a); }},
};

// The names in the export directory of a loaded module.
std::set<std::string> ExportedNames(HMODULE module)
{
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::set<std::string> names;
    if (entry.Size == 0) return names;
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        names.insert(reinterpret_cast<const char*>(base + nameOffsets[i]));
    }
    return names;
}

// Bytes in use on the run-time's heap; -1 when the heap walk finds damage.
long long HeapInUse()
{
    _HEAPINFO info{};
    long long used = 0;
    int status;
    while ((status = _heapwalk(&info)) == _HEAPOK) {
        if (info._useflag == _USEDENTRY) used += static_cast<long long>(info._size);
    }
    return status == _HEAPEND ? used : -1;
}

// "Net.Unit.Box.Group.Speed" by levels: name, level 1, 2, 3, parent.
const numlet::hosts::ObjectPieces<> kObject{"Speed", "Net", "Unit", "Box", "Group"};

// A memory device context with a font, for the shortening exports.
struct MemoryDc {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             VARIABLE_PITCH | FF_DONTCARE, "Arial");
    HGDIOBJ previous = SelectObject(dc, font);
    ~MemoryDc()
    {
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
    }
};

// What one call of each export but fNumlet gave, kept on the stack so that
// the heap shows only what the library keeps.
struct Results {
    char intoBuffer[NUMLET_MIN_BUFFER_SIZE];
    char newIntoBuffer[NUMLET_MIN_BUFFER_SIZE];
    int selected;
    int codePage;
    char prefix[64], middle[64], suffix[64];
    char shortened[64];
    bool shortenedFlag;
    char inPlace[6];
    bool inPlaceFlag;
    char extended[64];
    // The C functions.
    char cFormat[NUMLET_MIN_BUFFER_SIZE];
    char cFormatWith[NUMLET_MIN_BUFFER_SIZE];
    char cBlock[32];
    std::size_t cOffsets[2];
    int cManyResult;
    int cCodePage;
    char cPrefix[64], cMiddle[64], cSuffix[64];
    char cShortened[64];
    int cShortenedFlag;
    char cInPlace[6];
    char cExtended[64];
    char cVersion[16];
};

void CallEveryOtherExport(const Exports& e, HDC dc, Results& r)
{
    e.intoBuffer(0.125, eRepDecimalPlaces, 2, 0, 0, r.intoBuffer, sizeof r.intoBuffer);
    host::Options options;
    e.newIntoBuffer(&options, 12345.678, r.newIntoBuffer, sizeof r.newIntoBuffer, false);
    r.selected = e.setCodePage(932);
    r.codePage = e.getCodePage();
    e.setCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE);

    ShortenOptionsHost names;
    e.split(&names, "System.Unit.Group.Item", r.prefix, r.middle, r.suffix);
    names.hideMiddle = true;
    e.shortenInto(&names, "System.Unit.Group.Item", dc, 1000, r.shortened,
                  sizeof r.shortened - 1, &r.shortenedFlag);
    std::strcpy(r.inPlace, "A/B/C");
    names.prefixSeparators = names.suffixSeparators = "/";
    e.shortenInPlace(&names, r.inPlace, dc, 1000, &r.inPlaceFlag);

    numlet::hosts::ObjectHost object(kObject);
    e.extend(&object, XN_LEVEL1 | XN_LEVEL3 | XN_LEVELS_PARENT | XN_LEVELS_LEVEL2, r.extended,
             sizeof r.extended - 1, 0, 0);

    e.cFormat(0.125, NUMLET_REP_DECIMAL_PLACES, 2, 0, 0, r.cFormat, sizeof r.cFormat);
    numlet_format_settings settings{};
    settings.precision = 2;
    settings.digits = 10;
    e.cFormatWith(&settings, 12345.678, r.cFormatWith, sizeof r.cFormatWith, 0);
    const double values[] = {0.125, -2.5};
    r.cManyResult = e.cFormatMany(&settings, values, 2, 0, NUMLET_MIN_BUFFER_SIZE, r.cBlock,
                                  sizeof r.cBlock, r.cOffsets, nullptr);
    e.cSetCodePage(936);
    r.cCodePage = e.cGetCodePage();
    e.cSetCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE);
    numlet_name_options cNames{};
    cNames.shortening_enabled = cNames.always_hide_middle = 1;
    cNames.has_prefix = cNames.has_suffix = 1;
    cNames.prefix_count = cNames.suffix_count = 1;
    cNames.prefix_separators = cNames.suffix_separators = ".";
    e.cSplit(&cNames, "System.Unit.Group.Item", r.cPrefix, r.cMiddle, r.cSuffix);
    e.cShorten(&cNames, "System.Unit.Group.Item", dc, 1000, r.cShortened,
               sizeof r.cShortened - 1, &r.cShortenedFlag);
    std::strcpy(r.cInPlace, "A.B.C");
    e.cShortenInPlace(&cNames, r.cInPlace, dc, 1000, nullptr);
    numlet_object cObject{};
    cObject.name = "Speed";
    cObject.owner_name = "Node1";
    e.cExtend(&cObject, 0, r.cExtended, sizeof r.cExtended - 1);
    std::strncpy(r.cVersion, e.cVersion(), sizeof r.cVersion - 1);
}

void CheckResults(const Results& r)
{
    EXPECT_STREQ(r.intoBuffer, " 0.13");
    EXPECT_STREQ(r.newIntoBuffer, " 12345.68");
    EXPECT_EQ(r.selected, 0);
    EXPECT_EQ(r.codePage, 932);
    EXPECT_STREQ(r.prefix, "System.");
    EXPECT_STREQ(r.middle, "Unit.Group");
    EXPECT_STREQ(r.suffix, ".Item");
    EXPECT_STREQ(r.shortened, "System...Item");
    EXPECT_TRUE(r.shortenedFlag);
    EXPECT_STREQ(r.inPlace, "A/...");
    EXPECT_TRUE(r.inPlaceFlag);
    EXPECT_STREQ(r.extended, "Net.Unit.Box.Group.Speed");

    EXPECT_STREQ(r.cFormat, " 0.13");
    EXPECT_STREQ(r.cFormatWith, " 12345.68");
    EXPECT_EQ(r.cManyResult, NUMLET_OK);
    EXPECT_STREQ(r.cBlock + r.cOffsets[0], " 0.13");
    EXPECT_STREQ(r.cBlock + r.cOffsets[1], "-2.50");
    EXPECT_EQ(r.cCodePage, 936);
    EXPECT_STREQ(r.cPrefix, "System.");
    EXPECT_STREQ(r.cMiddle, "Unit.Group");
    EXPECT_STREQ(r.cSuffix, ".Item");
    EXPECT_STREQ(r.cShortened, "System...Item");
    EXPECT_EQ(r.cShortenedFlag, 1);
    EXPECT_STREQ(r.cInPlace, "A...C");
    EXPECT_STREQ(r.cExtended, "Speed@Node1");
    EXPECT_STRNE(r.cVersion, "");
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "(null)";
}

constexpr int kThreads = 3;
using ThreadTexts = std::array<std::string, kThreads>; // short: no heap

// Runs work(i) on kThreads threads, all of them alive until each has done
// its work, so that no two share a thread identifier; then they end.
template <typename Work>
void OnThreads(Work work)
{
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;
    std::array<std::thread, kThreads> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads[static_cast<std::size_t>(i)] = std::thread([&, i] {
            work(i);
            std::unique_lock<std::mutex> lock(mutex);
            if (++done == kThreads) allDone.notify_all();
            allDone.wait(lock, [&] { return done == kThreads; });
        });
    }
    for (std::thread& t : threads) t.join();
}

ThreadTexts FormatOnThreads(decltype(fNumlet)* format)
{
    ThreadTexts texts;
    OnThreads([&](int i) {
        host::Options options;
        texts[static_cast<std::size_t>(i)] = Text(format(&options, i + 1.0));
    });
    return texts;
}

// Heap use at the steps of one cycle.
struct Cycle {
    long long beforeLoad, loaded, otherExports, firstCall, secondCall, threads, unloaded;
};

TEST(LoadUnload, EveryExportWorksAndEveryUnloadFreesTheStore)
{
    constexpr int kCycles = 4;
    MemoryDc dc;

    {
        HMODULE module = LoadLibraryA("Numlet.dll");
        ASSERT_NE(module, nullptr) << GetLastError();
        std::set<std::string> called;
        for (const ExportName& x : kExports) called.insert(x.name);
        // The names the Microsoft compiler decorates ("?...") are aliases:
        // each C++ export has one, at its own address.
        std::set<std::string> own;
        std::map<FARPROC, int> aliases;
        for (const std::string& name : ExportedNames(module)) {
            if (name[0] == '?')
                ++aliases[GetProcAddress(module, name.c_str())];
            else
                own.insert(name);
        }
        EXPECT_EQ(own, called) << "an export the host does not call";
        int cppExports = 0;
        for (const std::string& name : called) {
            const int expected = name.compare(0, 2, "_Z") == 0 ? 1 : 0;
            cppExports += expected;
            EXPECT_EQ(aliases[GetProcAddress(module, name.c_str())], expected)
                << "decorated aliases of " << name;
        }
        int aliasCount = 0;
        for (const auto& alias : aliases) aliasCount += alias.second;
        EXPECT_EQ(aliasCount, cppExports) << "decorated names that are no alias of a called export";
        FreeLibrary(module);
    }

    // The first threads of the process leave blocks of the host's own
    // thread support behind; they are made before anything is measured.
    OnThreads([](int) {});

    // A cycle without calls: what loading and unloading alone leaves on the
    // heap (the statically linked run-time support keeps some blocks).
    const long long bareBefore = HeapInUse();
    HMODULE bare = LoadLibraryA("Numlet.dll");
    ASSERT_NE(bare, nullptr) << GetLastError();
    ASSERT_TRUE(FreeLibrary(bare));
    const long long bareLeft = HeapInUse() - bareBefore;

    std::array<Cycle, kCycles> cycles{};
    for (int n = 0; n < kCycles; ++n) {
        SCOPED_TRACE("cycle " + std::to_string(n));
        Cycle& c = cycles[static_cast<std::size_t>(n)];
        c.beforeLoad = HeapInUse();
        HMODULE module = LoadLibraryA("Numlet.dll");
        ASSERT_NE(module, nullptr) << GetLastError();
        c.loaded = HeapInUse();

        Exports e;
        for (const ExportName& x : kExports) {
            const FARPROC address = GetProcAddress(module, x.name);
            ASSERT_NE(address, nullptr) << x.name;
            x.bind(e, address);
        }

        Results results{};
        CallEveryOtherExport(e, dc.dc, results);
        c.otherExports = HeapInUse();
        host::Options options;
        const std::string first = Text(e.format(&options, 0.5));
        c.firstCall = HeapInUse();
        const std::string second = Text(e.format(&options, 0.75));
        c.secondCall = HeapInUse();
        const ThreadTexts onThreads = FormatOnThreads(e.format);
        c.threads = HeapInUse();

        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(GetModuleHandleA("Numlet.dll"), nullptr) << "FreeLibrary left it loaded";
        c.unloaded = HeapInUse();

        CheckResults(results);
        EXPECT_EQ(first, " 0.50");
        EXPECT_EQ(second, " 0.75");
        EXPECT_EQ(onThreads, (ThreadTexts{" 1.00", " 2.00", " 3.00"}));
    }

    const long long item = cycles[0].firstCall - cycles[0].otherExports;
    EXPECT_GT(item, 0) << "a thread's first call makes an item";
    for (const Cycle& c : cycles) {
        ASSERT_GE(c.beforeLoad, 0) << "the heap walk found damage";
        ASSERT_GE(c.unloaded, 0) << "the heap walk found damage";
        // The buffer exports and the name functions keep nothing.
        EXPECT_EQ(c.otherExports, c.loaded);
        // The store starts empty after every load.
        EXPECT_EQ(c.firstCall - c.otherExports, item);
        EXPECT_EQ(c.secondCall, c.firstCall);
        // Ended threads leave their items behind until the unload.
        EXPECT_EQ(c.threads - c.secondCall, kThreads * item);
        // The unload frees them all, the locale and the map with them.
        EXPECT_EQ(c.unloaded - c.beforeLoad, bareLeft);
    }
    // What stays is the thread support's own bookkeeping, a few small
    // blocks; the exception pool of the DLL's libstdc++ (about 19 KB) is
    // freed at unload.
    std::printf("a load and unload leaves %lld bytes of the run-time's heap in use\n", bareLeft);
    EXPECT_LT(bareLeft, 1024);
}

// The attach handler runs after the static constructors, the detach handler
// before the static destructors, when the host frees the library.
bool probeReported = false;
bool probeLocaleFreed = false;
bool probeStoreEmpty = false;

void RecordDetach(bool localeFreed, bool storeEmpty)
{
    probeReported = true;
    probeLocaleFreed = localeFreed;
    probeStoreEmpty = storeEmpty;
}

TEST(LoadUnload, AttachFollowsAndDetachPrecedesTheStaticObjects)
{
    HMODULE module = LoadLibraryA("windows_order_probe.dll");
    ASSERT_NE(module, nullptr) << GetLastError();
    auto atConstruction = reinterpret_cast<bool (*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeLocaleAtConstruction")));
    auto now = reinterpret_cast<bool (*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeLocaleNow")));
    auto report = reinterpret_cast<void (*)(void (*)(bool, bool))>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeReportDetach")));
    decltype(fNumlet)* format = nullptr;
    Bind(format, GetProcAddress(module, "_Z7fNumletP26INumericValueFormatOptionsd"));
    ASSERT_TRUE(atConstruction != nullptr && now != nullptr && report != nullptr &&
                format != nullptr);

    EXPECT_FALSE(atConstruction()) << "the locale was made before the static constructors ran";
    EXPECT_TRUE(now()) << "no attach";
    host::Options options;
    EXPECT_EQ(Text(format(&options, 0.5)), " 0.50");
    report(&RecordDetach);
    ASSERT_TRUE(FreeLibrary(module));
    ASSERT_TRUE(probeReported);
    EXPECT_TRUE(probeLocaleFreed) << "the locale outlived a static destructor";
    EXPECT_TRUE(probeStoreEmpty) << "the store's items outlived a static destructor";
}

// The process ends with the probe DLL loaded and items in its store: the
// detach handler then runs too, before the static destructors, and the
// report is written straight to standard output (CTest fails the test on
// "wrong order at exit").
void ReportAtExit(bool localeFreed, bool storeEmpty)
{
    const char* line = localeFreed && storeEmpty ? "order probe at exit: detach ran first\n"
                                                 : "order probe: wrong order at exit\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)),
              &written, nullptr);
}

TEST(LoadUnload, ProcessExitWithTheLibraryLoaded)
{
    HMODULE module = LoadLibraryA("windows_order_probe.dll");
    ASSERT_NE(module, nullptr) << GetLastError();
    auto report = reinterpret_cast<void (*)(void (*)(bool, bool))>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeReportDetach")));
    decltype(fNumlet)* format = nullptr;
    Bind(format, GetProcAddress(module, "_Z7fNumletP26INumericValueFormatOptionsd"));
    ASSERT_TRUE(report != nullptr && format != nullptr);
    const ThreadTexts texts = FormatOnThreads(format);
    EXPECT_EQ(texts, (ThreadTexts{" 1.00", " 2.00", " 3.00"}));
    report(&ReportAtExit);
    // Not freed: the process ends with it.
}

} // namespace
