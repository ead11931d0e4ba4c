/*
 * Paints a picture from a colour function, encodes it as PNG through a scratch file and registers
 * the bytes as a bitmap resource of the main program, so code under test can load it by id. Solid
 * pictures take the same path with a constant colour.
 */
#include "tests/framework/support/test_bitmaps.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <vector>

void RegisterTestBitmap(UINT nId, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& colour) {
    // A deque does not move its elements when it grows at the end, so the data pointers registered
    // earlier stay valid.
    static std::deque<std::vector<char>> s_bytes;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(nWidth) * nHeight * 4);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = colour(x, y);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * nWidth + x) * 4];
            // Pixels are stored blue first, the byte order of a 32-bit DIB.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 0;
        }
    }
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(nWidth, nHeight, 1, 32, pixels.data()));
    char path[] = "/tmp/qv7-test-bitmap-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; SavePng opens the path itself.
    close(fd);
    ASSERT_TRUE(bitmap.SavePng(path));
    std::ifstream file(path, std::ios::binary);
    s_bytes.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::remove(path);
    ASSERT_TRUE(RegisterResource(kDeliverableMain, EResourceKind::Bitmap, nId, s_bytes.back().data(),
                                 s_bytes.back().size()));
}

void RegisterSolidBitmap(UINT nId, int nWidth, int nHeight, COLORREF colour) {
    RegisterTestBitmap(nId, nWidth, nHeight, [colour](int, int) { return colour; });
}
