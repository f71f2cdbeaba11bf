// The lead bytes the library walks characters with are the run-time's.
#include "numlet/CodePage.h"
#include "platform/Multibyte.h"

#include <gtest/gtest.h>

#include <mbctype.h>
#include <mbstring.h>

namespace {

struct RestoreSingleByte {
    ~RestoreSingleByte() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
};

TEST(WindowsCodePage, LeadBytesAgreeWithTheRunTime)
{
    RestoreSingleByte restore;
    for (int page : {0, 932, 936, 949, 950}) {
        ASSERT_EQ(SetMultibyteCodePage(page), 0) << page;
        const numlet::platform::CodePage& selected = numlet::platform::SelectedCodePage();
        ASSERT_EQ(selected.number, page);
        for (int byte = 0; byte < 256; ++byte) {
            EXPECT_EQ(selected.IsLead(static_cast<unsigned char>(byte)), _ismbblead(byte) != 0)
                << "page " << page << " byte " << byte;
        }
    }
}

} // namespace
