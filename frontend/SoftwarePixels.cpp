/*
 * Fills, blends and stamps pixels in a 32-bit xRGB surface, with integer formulas that work on
 * packed pixels. Each drawing call first cuts its rectangle to the surface and the clip, then
 * walks the rows that remain; the blending loops take four pixels at a time under SSE2 and the
 * rest singly, by the same formula. MeshMask works in two steps: Read sorts the pixels of a mesh
 * drawn over black and over white into kinds, and Draw replays those kinds on a target. Draw
 * relies on the size, colour and kinds left by a Read that returned true.
 */
#include "frontend/SoftwarePixels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Frontend::SoftwarePixels {
namespace {

// Picks red and blue, which lie 16 bits apart, so that one multiplication by a factor up to 255
// scales both: 255 * 255 is 65025 and still fits its 16 bits.
constexpr uint32_t kRedBlue = 0x00FF00FFu;

// x / 255 for each of the two 16-bit lanes of p (each at most 255 * 255): exact there, and no
// carry crosses from one lane into the other.
inline uint32_t Div255Lanes(uint32_t p) {
    // At the upper bound a lane holds 65025 + 1 + 254 = 65280, below 65536, and the shift gives
    // 255. The mask drops the bits of the upper lane that slide into the lower one.
    return ((p + 0x00010001u + ((p >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Exact truncating division for products up to 255 * 255: 254 gives 255 >> 8 = 0, 255 gives 256 >>
// 8 = 1, and 200 * 128 gives 25701 >> 8 = 100.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t Pack(SDL_Color c) {
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

// d * k / 255 per channel (the top byte cleared).
inline uint32_t Scale255(uint32_t d, uint32_t k) {
    return Div255Lanes((d & kRedBlue) * k) | (Div255(((d >> 8) & 0xFFu) * k) << 8);
}

// d * k >> 8 per channel (the top byte cleared).
inline uint32_t Scale256(uint32_t d, uint32_t k) {
    // Green needs no shift back: the high byte of its product already lies where green belongs in
    // the pixel. A factor of 255 does not keep a value here, as 255 * 255 >> 8 is 254, so Coverage
    // handles zero and full coverage apart.
    return ((((d & kRedBlue) * k) >> 8) & kRedBlue) | ((((d >> 8) & 0xFFu) * k) & 0xFF00u);
}

/// rect clipped to the target, or empty.
SDL_Rect Clipped(const Target& t, const SDL_Rect& rect) {
    // Intersects the surface, the clip and rect in turn. An empty result has zero width and
    // height, so the callers' row loops do not run and no pixel outside the surface is touched.
    SDL_Rect bounds{0, 0, t.width, t.height}, clip{}, out{};
    if (!SDL_IntersectRect(&bounds, &t.clip, &clip) || !SDL_IntersectRect(&clip, &rect, &out)) return {};
    return out;
}

inline uint32_t* Row(const Target& t, int y) { return t.pixels + static_cast<ptrdiff_t>(y) * t.pitch; }

#if defined(__SSE2__)
// Four pixels at a time, a channel in each 16-bit lane (two pixels to a register).
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_and_si128(v, _mm_set1_epi32(0x00FFFFFF)));
}
/// Four bytes, each repeated over its pixel's four channels.
inline __m128i Spread4(const uint8_t* bytes) {
    uint32_t four = 0;
    std::memcpy(&four, bytes, 4);
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(four));
    // Each unpacking of the register with itself doubles the bytes: a b c d becomes aabbccdd, then
    // aaaabbbbccccdddd.
    v = _mm_unpacklo_epi8(v, v);
    return _mm_unpacklo_epi16(v, v);
}
/// The colour's channels in 16-bit lanes, for two pixels.
inline __m128i Channels(uint32_t rgb) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(rgb)), _mm_setzero_si128());
}
#endif

}  // namespace

bool Writable(const SDL_Surface& surface) {
    // The loops step by whole uint32_t, so the pitch must divide by four, and they write without
    // locking, so a surface that must be locked is refused.
    return surface.format && surface.format->format == SDL_PIXELFORMAT_RGB888 && surface.pixels &&
           !SDL_MUSTLOCK(&surface) && surface.pitch % 4 == 0;
}

void Fill(const Target& target, const SDL_Rect& rect, SDL_Color color) {
    const SDL_Rect r = Clipped(target, rect);
    const uint32_t pixel = Pack(color);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(target, y) + r.x, r.w, pixel);
}

void Blend(const Target& target, const SDL_Rect& rect, SDL_Color color) {
    const SDL_Rect r = Clipped(target, rect);
    const uint32_t a = color.a, keep = 255 - a;
    // The source's share is the same for the whole rectangle and is worked out once. As a and keep
    // add up to 255, the two truncated shares never pass 255 in a channel: 200 at alpha 128 over
    // 100 gives 100 + 49 = 149.
    const uint32_t add = Scale255(Pack(color), a);
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* p = Row(target, y) + r.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<int16_t>(keep));
        const __m128i plus = _mm_set1_epi32(static_cast<int>(add));
        for (; x + 4 <= r.w; x += 4) {
            const __m128i d = Load4(p + x);
            const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k));
            const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k));
            Store4(p + x, _mm_add_epi8(_mm_packus_epi16(lo, hi), plus));
        }
#endif
        for (; x < r.w; ++x) p[x] = Scale255(p[x], keep) + add;
    }
}

void Coverage(const Target& target, int x, int y, const uint8_t* coverage, int w, int h, uint32_t rgb,
              uint8_t alpha) {
    const SDL_Rect r = Clipped(target, SDL_Rect{x, y, w, h});
    if (r.w <= 0 || r.h <= 0) return;
    // One pixel: the unmodulated blit divides by 256, the modulating one by 255.
    auto one = [rgb, alpha](uint32_t& p, uint32_t c) {
        if (alpha == 255) {
            if (c != 0) p = c == 255 ? rgb : Scale256(rgb, c) + Scale256(p, 255 - c);
        } else if (const uint32_t a = Div255(c * alpha); a != 0) {
            p = (a == 255 ? rgb : Scale255(rgb, a)) + Scale255(p, 255 - a);
        }
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), colour = Channels(rgb);
    const __m128i m = _mm_set1_epi16(alpha);
    // Four pixels: their coverage over the channels, the destination, what they become.
    auto four = [&](const uint8_t* c4, uint32_t* p) {
        const __m128i c = Spread4(c4), d = Load4(p);
        __m128i out[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i ch = half ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
            const __m128i dh = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            if (alpha == 255) {
                const __m128i mixed =
                    _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(colour, ch), 8),
                                  _mm_srli_epi16(_mm_mullo_epi16(dh, _mm_sub_epi16(full, ch)), 8));
                // The shift by 8 would darken even an uncovered pixel (100 * 255 >> 8 is 99), and
                // likewise a fully covered one, so lanes with coverage 0 take the destination and
                // lanes with 255 the colour.
                const __m128i none = _mm_cmpeq_epi16(ch, zero), all = _mm_cmpeq_epi16(ch, full);
                const __m128i kept = _mm_or_si128(_mm_and_si128(none, dh), _mm_andnot_si128(none, mixed));
                out[half] = _mm_or_si128(_mm_and_si128(all, colour), _mm_andnot_si128(all, kept));
            } else {
                const __m128i a = Div255x8(_mm_mullo_epi16(ch, m)), all = _mm_cmpeq_epi16(a, full);
                const __m128i share = _mm_or_si128(
                    _mm_and_si128(all, colour), _mm_andnot_si128(all, Div255x8(_mm_mullo_epi16(colour, a))));
                out[half] = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(dh, _mm_sub_epi16(full, a))));
            }
        }
        Store4(p, _mm_packus_epi16(out[0], out[1]));
    };
#endif
    for (int row = r.y; row < r.y + r.h; ++row) {
        uint32_t* p = Row(target, row) + r.x;
        // Skips the rows and columns that clipping cut off: a picture at x = -3 clipped at 0
        // starts each row at its fourth value.
        const uint8_t* in = coverage + static_cast<ptrdiff_t>(row - y) * w + (r.x - x);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= r.w; i += 4) {
            uint32_t c4 = 0;
            std::memcpy(&c4, in + i, 4);
            if (c4 == 0) continue;  // nothing covered: the destination stays
            four(in + i, p + i);
        }
#endif
        for (; i < r.w; ++i) one(p[i], in[i]);
    }
}

// Black alone cannot tell the two formulas apart: a channel of 200 at alpha 128 gives 100 by
// either, but over white the blend gives 100 + 127 = 227 and the blit 100 + 126 = 226. After false
// the kinds are only partly filled, so the mask must not be drawn.
bool MeshMask::Read(const uint32_t* overBlack, const uint32_t* overWhite, int pitch, int w, int h,
                    SDL_Color color) {
    width_ = w;
    height_ = h;
    color_ = color;
    kinds_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t s = Pack(color), a = color.a;
    const uint32_t blendBlack = Scale255(s, a), coverageBlack = Scale256(s, a);
    // Over white each channel gains what the destination keeps: 255 * (255 - a) / 255 or >> 8.
    const uint32_t blendGain = (255 - a) * 0x010101u, coverageGain = ((255 * (255 - a)) >> 8) * 0x010101u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t black = overBlack[static_cast<ptrdiff_t>(y) * pitch + x] & 0xFFFFFFu;
            const uint32_t white = overWhite[static_cast<ptrdiff_t>(y) * pitch + x] & 0xFFFFFFu;
            Kind kind;
            // Solid is tested before the blend because at alpha 255 both match, the blend then
            // keeping nothing of the destination.
            if (black == 0 && white == 0xFFFFFFu)
                kind = kNone;
            else if (black == s && white == s)
                kind = kSolid;
            else if (black == blendBlack && white == blendBlack + blendGain)
                kind = kBlend;
            else if (black == coverageBlack && white == coverageBlack + coverageGain)
                kind = kCoverage;
            else
                return false;
            kinds_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = kind;
        }
    }
    return true;
}

void MeshMask::Draw(const Target& target, int x, int y) const {
    const SDL_Rect r = Clipped(target, SDL_Rect{x, y, width_, height_});
    const uint32_t s = Pack(color_), a = color_.a;
    const uint32_t blendAdd = Scale255(s, a), coverageAdd = Scale256(s, a), keep = 255 - a;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<int16_t>(keep));
    const __m128i blendPlus = _mm_set1_epi32(static_cast<int>(blendAdd));
    const __m128i coveragePlus = _mm_set1_epi32(static_cast<int>(coverageAdd));
    const __m128i solid = _mm_set1_epi32(static_cast<int>(s));
#endif
    for (int row = r.y; row < r.y + r.h; ++row) {
        uint32_t* p = Row(target, row) + r.x;
        const uint8_t* kind = kinds_.data() + static_cast<ptrdiff_t>(row - y) * width_ + (r.x - x);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= r.w; i += 4) {
            uint32_t k4 = 0;
            std::memcpy(&k4, kind + i, 4);
            if (k4 == 0) continue;  // kNone all four
            const __m128i kinds = Spread4(kind + i), d = Load4(p + i);
            // The products d * keep serve both formulas, which differ only in dividing by 255 or
            // shifting by 8 and in what they add. Both results are worked out for all four pixels
            // and the masks pick one; a pixel has one kind, so the masked parts do not overlap
            // when joined.
            const __m128i dl = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k);
            const __m128i dh = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k);
            const __m128i blended = _mm_add_epi8(_mm_packus_epi16(Div255x8(dl), Div255x8(dh)), blendPlus);
            const __m128i covered =
                _mm_add_epi8(_mm_packus_epi16(_mm_srli_epi16(dl, 8), _mm_srli_epi16(dh, 8)), coveragePlus);
            const __m128i isBlend = _mm_cmpeq_epi8(kinds, _mm_set1_epi8(kBlend));
            const __m128i isCoverage = _mm_cmpeq_epi8(kinds, _mm_set1_epi8(kCoverage));
            const __m128i isSolid = _mm_cmpeq_epi8(kinds, _mm_set1_epi8(kSolid));
            const __m128i isNone = _mm_cmpeq_epi8(kinds, zero);
            Store4(p + i,
                   _mm_or_si128(
                       _mm_or_si128(_mm_and_si128(isBlend, blended), _mm_and_si128(isCoverage, covered)),
                       _mm_or_si128(_mm_and_si128(isSolid, solid), _mm_and_si128(isNone, d))));
        }
#endif
        for (; i < r.w; ++i) {
            switch (kind[i]) {
                case kSolid:
                    p[i] = s;
                    break;
                case kBlend:
                    p[i] = Scale255(p[i], keep) + blendAdd;
                    break;
                case kCoverage:
                    p[i] = Scale256(p[i], keep) + coverageAdd;
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace Frontend::SoftwarePixels
