// The libFuzzer target of every reader: QV7_FUZZ_READER names the reader of the run (scripts/fuzz runs
// each in turn on its own corpus). A crash, a sanitizer report, an exception that is not the program's
// own, or a refused load that changed the live objects ends the run with the input that did it.

#include "platform/base/exceptions.h"
#include "tests/fuzz/readers.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

CReader* g_pReader = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* pszName = std::getenv("QV7_FUZZ_READER");
    static std::unique_ptr<CReader> s_pReader = MakeReader(pszName != nullptr ? pszName : "");
    if (!s_pReader) {
        std::fprintf(stderr, "QV7_FUZZ_READER must name one of:");
        for (const std::string& name : GetReaderNames())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    g_pReader = s_pReader.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const Bytes bytes(pData, pData + nSize);
    const bool bCheck = g_pReader->IsSnapshotCheap();
    const Bytes before = bCheck ? g_pReader->Snapshot() : Bytes();
    bool bLoaded = false;
    try {
        bLoaded = g_pReader->Load(bytes);
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {
    }
    if (bCheck && !bLoaded && g_pReader->Snapshot() != before) {
        std::fprintf(stderr, "%s: a refused load changed the live objects\n", g_pReader->GetName().c_str());
        std::abort();
    }
    return 0;
}
