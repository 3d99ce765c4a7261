// Memory device contexts, bitmaps and the pixel copies between them.
//
// Every window paints into a pixel surface of its own (its client area); a
// memory device context draws into the bitmap selected into it. Bitmaps hold
// 32-bit pixels; SetDIBits takes 24-bit bottom-up (or top-down, with a negative
// height) rows of blue, green, red bytes padded to four bytes.
//
// StretchBlt maps destination pixel (dx, dy) of the w x h destination to source
// pixel (sx + (dx * sw) / w, sy + (dy * sh) / h) in integer arithmetic: the
// nearest pixel at its top-left corner, so a zoom of n repeats every source
// pixel exactly n times. Source pixels outside the bitmap leave the destination
// as it was.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD BI_RGB = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

HDC CreateCompatibleDC(HDC context);  // a memory context with a 1 x 1 bitmap selected
BOOL DeleteDC(HDC context);
HBITMAP CreateCompatibleBitmap(HDC context, int width, int height);  // null for sizes below 1 or too large
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);  // the object selected before
BOOL DeleteObject(HGDIOBJ object);  // refuses an object that is selected into a context
int GetObject(HGDIOBJ object, int size, void* out);  // BITMAP for bitmaps; bytes written, 0 on failure
// Copies scan lines [start, start + lines) of the 24-bit rows in `bits` into the
// bitmap; returns the lines copied, 0 on a bad header or bitmap.
int SetDIBits(HDC context, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);
int SetStretchBltMode(HDC context, int mode);  // the previous mode; every mode takes the nearest pixel
BOOL StretchBlt(HDC destination, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop);
int FillRect(HDC context, const RECT* rect, HBRUSH brush);

}  // namespace WindowSystem
