// Filter steps written once for the registers with byte and rounding multiplies (256 and
// 512 bits): W supplies the operations used here (maddubs, mulhrs, unpacklo8, ...) and
// derives from ByteFilters<W>, which gives it these steps. As kernels_simd.inl, not a
// header of its own: the including file includes it inside its target's region.

template <class W>
struct ByteFilters {
    // The filter runs in two passes that these multiplies make cheap. Down: maddubs weighs
    // each top texel byte with the one below it by (64 - fy, fy), giving the exact column
    // values L (left tap) and R (right tap), 14 bits. Across: L + (R - L) * fx / 64 rounded
    // half up, which mulhrs gives with the weight fx << 9 (fx = 64, the clamp to the last
    // column, as 32767: the product then comes out as R - L exactly); that is the
    // reference's first rounding. mulhrs by 512 is the second, (x + 32) >> 6.
    static auto across(auto left, auto right, auto weights) {
        const auto value = W::add16(left, W::mulhrs(W::sub16(right, left), weights));
        return W::mulhrs(value, W::set16(512));
    }
    // Down-weights (64 - fy, fy) as the byte pair of a 16-bit word.
    static auto downWeights(auto fy) {
        return W::add32(W::sub32(W::slli32(fy, 8), fy), W::set1(64));
    }
    static auto acrossWeights(auto fx) { return W::min32(W::slli32(fx, 9), W::set1(32767)); }

    // The row filter's weights (see W::down), the same for all pixels.
    static auto rowWeights(int fy) {
        return W::set16(static_cast<std::int16_t>((64 - fy) | (fy << 8)));
    }
    // Picture rows filtered across once for many rows of pixels (see ScaledRows): the
    // weight pairs (64 - fx, fx) of the bytes of pixels 0, 1 | 4, 5 | ... and
    // 2, 3 | 6, 7 | ... of each 128 bits at out[0 .. 2N - 1] and out[2N .. 4N - 1], fx in
    // 0..64.
    static constexpr bool acrossRows = true;
    static void acrossRowWeights(auto fx, std::int16_t* out) {
        const auto pairs = downWeights(fx);
        W::store(out, W::template spreadPair<0>(pairs));
        W::store(out + 2 * W::N, W::template spreadPair<2>(pairs));
    }
    // A register of pixels down between two rows of values across, fy in 0..63.
    static auto downWeight(int fy) { return W::set16(static_cast<std::int16_t>(fy << 9)); }
    static auto downRows(const std::int16_t* top, const std::int16_t* bottom, auto weight) {
        return W::packus(across(W::load(top), W::load(bottom), weight),
                         across(W::load(top + 2 * W::N), W::load(bottom + 2 * W::N), weight));
    }

    // Runs moving one texel per pixel: the weights of all pixels, fx in 0..63.
    static auto shiftWeights(int fx, int fy) {
        return typename W::ShiftWeights{
            rowWeights(fy), W::set16(static_cast<std::int16_t>(fx << 9)), rowWeights(fx)};
    }
    // The same when the taps are whole rows apart (fy = 0: across only, taps top[0..N]) or
    // whole columns apart (fx = 0: down only): one weighing of byte pairs gives the first
    // rounding's value exactly, mulhrs by 512 the second.
    static auto filterAcross(const std::uint32_t* top, const auto& w) {
        return weighPairs(W::load(top), W::load(top + 1), w.acrossPairs);
    }
    static auto filterDown(const std::uint32_t* top, const std::uint32_t* bottom, const auto& w) {
        return weighPairs(W::load(top), W::load(bottom), w.down);
    }
    static auto weighPairs(auto a, auto b, auto weights) {
        const auto round = W::set16(512);
        const auto lo = W::maddubs(W::unpacklo8(a, b), weights);
        const auto hi = W::maddubs(W::unpackhi8(a, b), weights);
        return W::packus(W::mulhrs(lo, round), W::mulhrs(hi, round));
    }
    // A register of pixels whose top-left taps are top[0..N - 1] and bottom[0..N - 1]. The
    // down pass runs on each texel and, loaded one further, on its right neighbour, which
    // lines up the L and R words without shuffling.
    [[gnu::always_inline]] static auto filterShifted(const std::uint32_t* top,
                                                     const std::uint32_t* bottom, const auto& w) {
        return filterShifted(W::load(top), W::load(top + 1), W::load(bottom), W::load(bottom + 1),
                             w);
    }
    // The same with the taps picked by lane from the N texels at top and bottom:
    // top[pick[k]] and top[next[k]] are pixel k's.
    static auto filterShiftedPicked(const std::uint32_t* top, const std::uint32_t* bottom,
                                    auto pick, auto next, const auto& w) {
        const auto t = W::load(top), b = W::load(bottom);
        return filterShifted(W::permute32(t, pick), W::permute32(t, next), W::permute32(b, pick),
                             W::permute32(b, next), w);
    }
    template <class R, class Weights>
    [[gnu::always_inline]] static R filterShifted(R t, R tNext, R b, R bNext, const Weights& w) {
        const R left01 = W::maddubs(W::unpacklo8(t, b), w.down);
        const R left23 = W::maddubs(W::unpackhi8(t, b), w.down);
        const R right01 = W::maddubs(W::unpacklo8(tNext, bNext), w.down);
        const R right23 = W::maddubs(W::unpackhi8(tNext, bNext), w.down);
        return W::packus(across(left01, right01, w.across), across(left23, right23, w.across));
    }
};
