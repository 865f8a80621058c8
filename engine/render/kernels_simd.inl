// Span stages written once over a register type V: V::R holds V::N pixels (4 in a
// 128-bit register, 8 in a 256-bit one) and V supplies the few operations used here.
// The including file defines V for its instruction set before including this, with the
// matching target enabled, and has included <algorithm>. Each step is the
// scalar reference's arithmetic, lane by lane, so the pixels are the same.
// Not a header of its own: every definition is internal to the including file.

namespace {

template <class V>
using Reg = typename V::R;

// round(x / 255) for 16-bit lanes holding a product of two 8-bit values: for these x,
// (x + 128) * 257 >> 16 equals the reference's (y + (y >> 8)) >> 8 with y = x + 128.
template <class V>
Reg<V> div255(Reg<V> x) {
    return V::mulhi16u(V::add16(x, V::set16(128)), V::set16(257));
}

// Each pixel's alpha in all four of its 16-bit channel lanes.
template <class V>
Reg<V> broadcastAlpha(Reg<V> x16) {
    return V::template shufflehi16<0xFF>(V::template shufflelo16<0xFF>(x16));
}

// Runs `step(src, dst) -> new dst` over whole registers; the last few pixels go through
// one more step on padded copies, so they get exactly the same arithmetic.
template <class V, class Step>
void forEachStep(std::uint32_t* dst, const std::uint32_t* src, int count, Step step) {
    int i = 0;
    for (; i + V::N <= count; i += V::N) {
        V::store(dst + i, step(V::load(src + i), V::load(dst + i)));
    }
    if (i < count) {
        const int rest = count - i;
        V::storePartial(dst + i, step(V::loadPartial(src + i, rest), V::loadPartial(dst + i, rest)),
                        rest);
    }
}

// One filtered pixel from its texel pairs (top and bottom row, widened to 16 bits, channels
// paired) and the weight pairs of the pixel in 32-bit lane `lane` of w0 and w1.
template <class V, int lane>
Reg<V> filterPixel(Reg<V> top, Reg<V> bottom, Reg<V> w0, Reg<V> w1) {
    const Reg<V> sum = V::add32(V::madd16(top, V::template shuffle32<lane>(w0)),
                                V::madd16(bottom, V::template shuffle32<lane>(w1)));
    return V::srai32(V::add32(sum, V::set1(8192)), 14);
}

template <class V>
void sampleGeneralSimd(const render::BilinearRun& run, int count, std::uint32_t* out);

// The part of a run starting `skip` pixels in.
template <class V>
void sampleGeneralFrom(const render::BilinearRun& run, int skip, int count, std::uint32_t* out) {
    render::BilinearRun rest = run;
    rest.u += static_cast<std::uint32_t>(skip) * run.du;
    rest.v += static_cast<std::uint32_t>(skip) * run.dv;
    sampleGeneralSimd<V>(rest, count, out);
}

// Filtered pixels for a run that moves exactly one texel per pixel along a row (a picture
// moved by a fraction of a pixel): the weights stay the same and the taps are consecutive,
// so plain loads do. Pixels whose taps would clamp, and the last few, go to the general
// sampler.
template <class V>
void sampleShiftedSimd(const render::BilinearRun& run, int count, std::uint32_t* out) {
    const std::int32_t u0 = static_cast<std::int32_t>(run.u);
    const int base = u0 >> 16;
    const int first = std::clamp((run.uMin >> 16) - base, 0, count);
    const int last = std::clamp((run.uMax >> 16) - base, first, count);
    sampleGeneralFrom<V>(run, 0, first, out);
    const std::int32_t v = std::clamp(static_cast<std::int32_t>(run.v), run.vMin, run.vMax);
    const int j0 = v >> 16;
    const int j1 = j0 < (run.vMax >> 16) ? j0 + 1 : j0;
    const int fx = (u0 >> 9) & 127, fy = (v >> 9) & 127;
    const Reg<V> w0 = V::set1(((128 - fx) * (128 - fy)) | ((fx * (128 - fy)) << 16));
    const Reg<V> w1 = V::set1(((128 - fx) * fy) | ((fx * fy) << 16));
    const std::uint32_t* top = run.texels + static_cast<long>(j0) * run.stride + base;
    const std::uint32_t* bottom = run.texels + static_cast<long>(j1) * run.stride + base;
    int i = first;
    for (; i + V::N <= last; i += V::N) {
        // Bytes of each texel and its right neighbour side by side: the pairs madd needs.
        const Reg<V> t = V::load(top + i), tNext = V::load(top + i + 1);
        const Reg<V> b = V::load(bottom + i), bNext = V::load(bottom + i + 1);
        const Reg<V> tLo = V::interleaveLo8(t, tNext), tHi = V::interleaveHi8(t, tNext);
        const Reg<V> bLo = V::interleaveLo8(b, bNext), bHi = V::interleaveHi8(b, bNext);
        const auto filter = [&](Reg<V> top16, Reg<V> bottom16) {
            const Reg<V> sum = V::add32(V::madd16(top16, w0), V::madd16(bottom16, w1));
            return V::srai32(V::add32(sum, V::set1(8192)), 14);
        };
        const Reg<V> p0 = filter(V::widenLo(tLo), V::widenLo(bLo));
        const Reg<V> p1 = filter(V::widenHi(tLo), V::widenHi(bLo));
        const Reg<V> p2 = filter(V::widenLo(tHi), V::widenLo(bHi));
        const Reg<V> p3 = filter(V::widenHi(tHi), V::widenHi(bHi));
        V::store(out + i, V::packus16(V::packs32(p0, p1), V::packs32(p2, p3)));
    }
    sampleGeneralFrom<V>(run, i, count - i, out + i);
}

// Any run the SIMD samplers handle (see simdCanSample).
template <class V>
void sampleGeneralSimd(const render::BilinearRun& run, int count, std::uint32_t* out) {
    constexpr int n = V::N;
    alignas(32) std::int32_t us[n];
    alignas(32) std::int32_t vs[n];
    for (int k = 0; k < n; ++k) {
        us[k] = static_cast<std::int32_t>(run.u + static_cast<std::uint32_t>(k) * run.du);
        vs[k] = static_cast<std::int32_t>(run.v + static_cast<std::uint32_t>(k) * run.dv);
    }
    Reg<V> u = V::load(us);
    Reg<V> v = V::load(vs);
    const Reg<V> du = V::set1(static_cast<std::int32_t>(run.du * n));
    const Reg<V> dv = V::set1(static_cast<std::int32_t>(run.dv * n));
    const Reg<V> uMin = V::set1(run.uMin), uMax = V::set1(run.uMax);
    const Reg<V> vMin = V::set1(run.vMin), vMax = V::set1(run.vMax);
    // The top-left tap stops one short of the last column and row; a sample on the last one
    // then puts the whole weight (128) on the far tap, which the reference reads as a clamp.
    // A single row has no second row: its weight is 0 and it reads the same row.
    const bool oneRow = run.vMax == run.vMin;
    const Reg<V> lastLeft = V::set1((run.uMax >> 16) - 1);
    const Reg<V> lastTop = V::set1((run.vMax >> 16) - (oneRow ? 0 : 1));
    const int rowStep = oneRow ? 0 : run.stride;
    const Reg<V> indexWeights = V::set1(1 | (run.stride << 16));  // i + j * stride by madd
    const Reg<V> full = V::set1(128);
    for (int i = 0; i < count; i += n) {
        const Reg<V> uc = V::min32(V::max32(u, uMin), uMax);
        const Reg<V> vc = V::min32(V::max32(v, vMin), vMax);
        const Reg<V> i0 = V::min32(V::srai32(uc, 16), lastLeft);
        const Reg<V> j0 = V::min32(V::srai32(vc, 16), lastTop);
        const Reg<V> fx = V::sub32(V::srai32(uc, 9), V::slli32(i0, 7));
        const Reg<V> fy = V::sub32(V::srai32(vc, 9), V::slli32(j0, 7));
        const Reg<V> index = V::madd16(V::or_(i0, V::slli32(j0, 16)), indexWeights);
        const Reg<V> gy = V::sub32(full, fy);
        const Reg<V> pairX = V::or_(V::sub32(full, fx), V::slli32(fx, 16));
        const Reg<V> w0 = V::mullo16(pairX, V::or_(gy, V::slli32(gy, 16)));
        const Reg<V> w1 = V::mullo16(pairX, V::or_(fy, V::slli32(fy, 16)));
        const auto taps = V::gatherPairs(run.texels, rowStep, index);
        const Reg<V> p0 =
            filterPixel<V, 0x00>(V::widenLo(taps.topA), V::widenLo(taps.bottomA), w0, w1);
        const Reg<V> p1 =
            filterPixel<V, 0x55>(V::widenHi(taps.topA), V::widenHi(taps.bottomA), w0, w1);
        const Reg<V> p2 =
            filterPixel<V, 0xAA>(V::widenLo(taps.topB), V::widenLo(taps.bottomB), w0, w1);
        const Reg<V> p3 =
            filterPixel<V, 0xFF>(V::widenHi(taps.topB), V::widenHi(taps.bottomB), w0, w1);
        const Reg<V> result = V::packus16(V::packs32(p0, p1), V::packs32(p2, p3));
        if (count - i >= n) {
            V::store(out + i, result);
        } else {
            // Clamped lanes past the end read valid texels; only the wanted ones are kept.
            V::storePartial(out + i, result, count - i);
        }
        u = V::add32(u, du);
        v = V::add32(v, dv);
    }
}

template <class V>
void sampleBilinearSimd(const render::BilinearRun& run, int count, std::uint32_t* out) {
    if (!render::simdCanSample(run)) {
        render::scalarKernels().sampleBilinear(run, count, out);
    } else if (run.du == 65536 && run.dv == 0) {
        sampleShiftedSimd<V>(run, count, out);
    } else {
        sampleGeneralSimd<V>(run, count, out);
    }
}

template <class V>
void modulateSimd(std::uint32_t* pixels, int count, std::uint32_t factors) {
    const Reg<V> f = V::widenLo(V::set1(static_cast<std::int32_t>(factors)));
    forEachStep<V>(pixels, pixels, count, [f](Reg<V> p, Reg<V>) {
        return V::packus16(div255<V>(V::mullo16(V::widenLo(p), f)),
                           div255<V>(V::mullo16(V::widenHi(p), f)));
    });
}

// dst * (255 - src.a) / 255 for the pixels of one widened half.
template <class V>
Reg<V> keptDestination(Reg<V> d16, Reg<V> s16) {
    return div255<V>(V::mullo16(d16, V::sub16(V::set16(255), broadcastAlpha<V>(s16))));
}

// Source-over for one register. A named type rather than a lambda: a lambda without
// captures would also get a plain-function conversion built for the default target.
template <class V>
struct OverStep {
    Reg<V> operator()(Reg<V> s, Reg<V> d) const {
        // A clear source leaves the target; an opaque one replaces it.
        if (V::allZero(s)) {
            return d;
        }
        if (V::allOpaque(s)) {
            return s;
        }
        const Reg<V> lo = keptDestination<V>(V::widenLo(d), V::widenLo(s));
        const Reg<V> hi = keptDestination<V>(V::widenHi(d), V::widenHi(s));
        return V::adds8u(s, V::packus16(lo, hi));
    }
};

template <class V>
void blendOverSimd(std::uint32_t* dst, const std::uint32_t* src, int count) {
    forEachStep<V>(dst, src, count, OverStep<V>{});
}

template <class V>
void blendEraserSimd(std::uint32_t* dst, const std::uint32_t* src, int count) {
    const Reg<V> colourBytes = V::set1(0x00FFFFFF);
    forEachStep<V>(dst, src, count, [colourBytes](Reg<V> s, Reg<V>) {
        const Reg<V> lo = V::widenLo(s), hi = V::widenHi(s);
        const Reg<V> squared = V::packus16(div255<V>(V::mullo16(lo, broadcastAlpha<V>(lo))),
                                           div255<V>(V::mullo16(hi, broadcastAlpha<V>(hi))));
        return V::or_(V::and_(s, colourBytes), V::andnot(colourBytes, squared));
    });
}

}  // namespace
