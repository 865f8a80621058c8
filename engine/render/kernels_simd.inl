// Span kernels written once over a register type V: V::R holds V::N pixels (4 in a
// 128-bit register, 8 in a 256-bit one, 16 in a 512-bit one) and V supplies the few
// operations used here, and the filter steps for a register of pixels (filter,
// filterShifted, down, acrossAt, ...), which is where the instruction sets differ most.
// The including file defines V for its instruction set before including this, with the
// matching target enabled, and has included <algorithm>, <cstdint>, <cstring>, <span> and
// <type_traits>.
// Each step is the scalar reference's arithmetic, lane by lane, so the pixels are the same.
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

// Each channel times the factor in its 16-bit word of `evenWords` (red, blue) or
// `oddWords` (green, alpha), / 255. Working on the two halves of every pixel in place
// needs no unpacking, which keeps the shuffle units free for the sampler.
template <class V>
Reg<V> timesWords(Reg<V> p, Reg<V> evenWords, Reg<V> oddWords) {
    const Reg<V> even = div255<V>(V::mullo16(V::and_(p, V::set1(0x00FF00FF)), evenWords));
    const Reg<V> odd = div255<V>(V::mullo16(V::srli16(p, 8), oddWords));
    return V::or_(even, V::slli16(odd, 8));
}

// The blends, one register at a time; readsTarget says whether the result depends on it.
// Named types rather than lambdas: a lambda without captures would also get a
// plain-function conversion built for the default target.
template <class V>
struct OverBlend {
    static constexpr bool readsTarget = true;
    Reg<V> operator()(Reg<V> s, Reg<V> d) const {
        const Reg<V> keep = V::sub16(V::set1(0x00FF00FF), V::alphaWords(s));
        return V::adds8u(s, timesWords<V>(d, keep, keep));
    }
};

template <class V>
struct EraserBlend {
    static constexpr bool readsTarget = false;
    Reg<V> operator()(Reg<V> s, Reg<V>) const {
        const Reg<V> a = V::srli32(s, 24);
        const Reg<V> squared = div255<V>(V::mullo16(a, a));
        return V::or_(V::and_(s, V::set1(0x00FFFFFF)), V::slli32(squared, 24));
    }
};

template <class V>
struct EraseBlend {
    static constexpr bool readsTarget = true;
    Reg<V> operator()(Reg<V> s, Reg<V> d) const {
        const Reg<V> keep = V::sub16(V::set1(0x00FF00FF), V::alphaWords(s));
        return timesWords<V>(d, keep, keep);
    }
};

template <class V>
struct CopyBlend {
    static constexpr bool readsTarget = false;
    Reg<V> operator()(Reg<V> s, Reg<V>) const { return s; }
};

template <class V, class Blend>
struct Modulated {
    static constexpr bool readsTarget = Blend::readsTarget;
    Reg<V> evenFactors, oddFactors;
    explicit Modulated(std::uint32_t factors)
        : evenFactors(V::set1(static_cast<std::int32_t>(factors & 0x00FF00FFu))),
          oddFactors(V::set1(static_cast<std::int32_t>((factors >> 8) & 0x00FF00FFu))) {}
    Reg<V> operator()(Reg<V> s, Reg<V> d) const {
        return Blend{}(timesWords<V>(s, evenFactors, oddFactors), d);
    }
};

// Runs `body` with the finish as one of the types above, so that each combination gets a
// loop of its own.
template <class V, class Body>
void withFinish(render::SpanFinish finish, Body body) {
    const auto blendWith = [&](auto blend) {
        using Blend = decltype(blend);
        if (finish.factors == 0xFFFFFFFFu) {
            body(blend);
        } else {
            body(Modulated<V, Blend>(finish.factors));
        }
    };
    switch (finish.blend) {
        case render::SpanBlend::over:
            blendWith(OverBlend<V>{});
            break;
        case render::SpanBlend::eraser:
            blendWith(EraserBlend<V>{});
            break;
        case render::SpanBlend::copy:
            blendWith(CopyBlend<V>{});
            break;
        case render::SpanBlend::erase:
            blendWith(EraseBlend<V>{});
            break;
    }
}

// One register of source pixels finished against the N target pixels at dst.
template <class V, class Finish>
Reg<V> finished(const Finish& finish, Reg<V> s, const std::uint32_t* dst) {
    if constexpr (Finish::readsTarget) {
        return finish(s, V::load(dst));
    } else {
        return finish(s, s);
    }
}

template <class V, class Finish>
void finishWhole(const Finish& finish, Reg<V> s, std::uint32_t* dst) {
    V::store(dst, finished<V>(finish, s, dst));
}

// The same for the first n < N pixels at dst, leaving the memory past them alone.
template <class V, class Finish>
void finishPartial(const Finish& finish, Reg<V> s, std::uint32_t* dst, int n) {
    if constexpr (Finish::readsTarget) {
        V::storePartial(dst, finish(s, V::loadPartial(dst, n)), n);
    } else {
        V::storePartial(dst, finish(s, s), n);
    }
}

template <class V>
void drawTexelsSimd(const std::uint32_t* src, int count, render::SpanFinish finish,
                    std::uint32_t* dst) {
    withFinish<V>(finish, [&](const auto& f) {
        int i = 0;
        // Whole registers go where a register is aligned, as a store across two cache
        // lines costs about two; the pixels before that go as part of one.
        const auto misplaced =
            static_cast<int>(reinterpret_cast<std::uintptr_t>(dst) / sizeof *dst % V::N);
        if (misplaced != 0 && count >= 2 * V::N) {
            i = V::N - misplaced;
            finishPartial<V>(f, V::loadPartial(src, i), dst, i);
        }
        // Opaque texels over anything are a copy: a run that starts with them (a backdrop)
        // needs no reading of the target as far as they go.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(f)>, OverBlend<V>>) {
            for (; i + V::N <= count; i += V::N) {
                const Reg<V> s = V::load(src + i);
                if (!V::allOpaque(s)) {
                    break;
                }
                V::store(dst + i, s);
            }
        }
        for (; i + V::N <= count; i += V::N) {
            finishWhole<V>(f, V::load(src + i), dst + i);
        }
        if (i < count) {
            finishPartial<V>(f, V::loadPartial(src + i, count - i), dst + i, count - i);
        }
    });
}

// Draws pixels 0 .. length - 1 (length at least N) in whole registers, sample(g) giving
// register g: pixels g * N .. g * N + N - 1, except the last register, which ends at the
// run's end (pixels length - N ..). That one is worked out first, from the target as it
// is, and stored last; where the one before overlaps it, both give the same pixels.
template <class V, class Finish, class Sample>
void drawRegisters(int length, const Finish& finish, std::uint32_t* dst, Sample sample) {
    const int last = (length - 1) / V::N;
    const Reg<V> end = finished<V>(finish, sample(last), dst + length - V::N);
    for (int g = 0; g < last; ++g) {
        finishWhole<V>(finish, sample(g), dst + g * V::N);
    }
    V::store(dst + length - V::N, end);
}

// The length of the stretch of a run of count >= N pixels starting at `start`, when the run
// is worked through stretches of `longest` pixels: the last stretch takes what is left, so
// none is shorter than N.
template <class V>
int stretchAt(int start, int count, int longest) {
    return count - start > longest + V::N ? longest : count - start;
}

// Lane k of lanes(start, i) holds start + (i + k) * step.
template <class V>
class Steps {
  public:
    explicit Steps(std::uint32_t step) : step_(step), lanes_(V::laneMultiples(step)) {}
    Reg<V> lanes(std::uint32_t start, int i) const {
        return V::add32(
            V::set1(static_cast<std::int32_t>(start + static_cast<std::uint32_t>(i) * step_)),
            lanes_);
    }
    Reg<V> perRegister() const { return V::set1(static_cast<std::int32_t>(step_ * V::N)); }

  private:
    std::uint32_t step_;
    Reg<V> lanes_;
};

// The general sampler: runs that move down the picture as well as across it (turned
// quads), and those the others leave (shorter than a register, or wrapping). The top-left tap
// stops one short of the last column and row; a sample on the last one then puts the whole
// weight (64) on the far tap, which the reference reads as a clamp. A single row has no
// second row: its weight is 0 and it reads the same row. In two passes over a stretch at a
// time, first where the taps are, then the filter: its loads then find their addresses
// written well before, rather than each waiting on the step that works them out.
template <class V>
class Slanted {
  public:
    explicit Slanted(const render::BilinearSource& source)
        : texels_(source.texels),
          rowStep_(source.vMax == source.vMin ? 0 : source.stride),
          uMin_(V::set1(source.uMin)),
          uMax_(V::set1(source.uMax)),
          vMin_(V::set1(source.vMin)),
          vMax_(V::set1(source.vMax)),
          lastLeft_(V::set1((source.uMax >> 16) - 1)),
          lastTop_(V::set1((source.vMax >> 16) - (rowStep_ == 0 ? 0 : 1))),
          indexWeights_(V::set1(1 | (source.stride << 16))),  // i + j * stride by madd
          us_(source.du),
          vs_(source.dv) {}

    template <class Finish>
    void draw(const render::Run& run, const Finish& finish) const {
        if (run.count < V::N) {
            alignas(alignof(Reg<V>)) std::int32_t index[V::N], fx[V::N], fy[V::N];
            locate(us_.lanes(run.u, 0), vs_.lanes(run.v, 0), index, fx, fy);
            // Lanes past the end sample clamped, valid texels; only the wanted ones land.
            finishPartial<V>(finish, V::filter(texels_, rowStep_, index, V::load(fx), V::load(fy)),
                             run.dst, run.count);
            return;
        }
        constexpr int longest = 256;
        alignas(alignof(Reg<V>)) std::int32_t index[longest + 2 * V::N];
        alignas(alignof(Reg<V>)) std::int32_t fx[longest + 2 * V::N], fy[longest + 2 * V::N];
        for (int start = 0; start < run.count;) {
            const int length = stretchAt<V>(start, run.count, longest);
            const int last = (length - 1) / V::N;
            Reg<V> u = us_.lanes(run.u, start), v = vs_.lanes(run.v, start);
            for (int g = 0; g < last; ++g) {
                locate(u, v, index + g * V::N, fx + g * V::N, fy + g * V::N);
                u = V::add32(u, us_.perRegister());
                v = V::add32(v, vs_.perRegister());
            }
            const int tail = start + length - V::N;
            locate(us_.lanes(run.u, tail), vs_.lanes(run.v, tail), index + last * V::N,
                   fx + last * V::N, fy + last * V::N);
            drawRegisters<V>(length, finish, run.dst + start, [&](int g) {
                const int slot = g * V::N;
                return V::filter(texels_, rowStep_, index + slot, V::load(fx + slot),
                                 V::load(fy + slot));
            });
            start += length;
        }
    }

  private:
    void locate(Reg<V> u, Reg<V> v, std::int32_t* index, std::int32_t* fx, std::int32_t* fy) const {
        const Reg<V> uc = V::min32(V::max32(u, uMin_), uMax_);
        const Reg<V> vc = V::min32(V::max32(v, vMin_), vMax_);
        const Reg<V> i0 = V::min32(V::srai32(uc, 16), lastLeft_);
        const Reg<V> j0 = V::min32(V::srai32(vc, 16), lastTop_);
        V::store(fx, V::sub32(V::srai32(uc, 10), V::slli32(i0, 6)));
        V::store(fy, V::sub32(V::srai32(vc, 10), V::slli32(j0, 6)));
        V::store(index, V::madd16(V::or_(i0, V::slli32(j0, 16)), indexWeights_));
    }

    const std::uint32_t* texels_;
    int rowStep_;
    Reg<V> uMin_, uMax_, vMin_, vMax_, lastLeft_, lastTop_, indexWeights_;
    Steps<V> us_, vs_;
};

// The two picture rows a run along a row filters between, and the down weight.
struct RowPair {
    const std::uint32_t* top;
    const std::uint32_t* bottom;
    int fy;
};

inline RowPair rowPairAt(const render::BilinearSource& source, std::uint32_t vAt) {
    const std::int32_t v = std::clamp(static_cast<std::int32_t>(vAt), source.vMin, source.vMax);
    const int j0 = v >> 16;
    const int j1 = j0 < (source.vMax >> 16) ? j0 + 1 : j0;
    return {source.texels + static_cast<long>(j0) * source.stride,
            source.texels + static_cast<long>(j1) * source.stride, (v >> 10) & 63};
}

// The down pass of a run along a row, into column values (see Scaled): those of columns
// lo .. hi at columns[4 * (c - lo)], each column outside the shown ones taking the value of
// the nearest shown one.
template <class V>
void downColumns(const RowPair& rows, Reg<V> weights, int lo, int hi, int colMin, int colMax,
                 std::int16_t* columns) {
    const auto copyColumn = [columns, lo](int source, int target) {
        std::memcpy(columns + 4 * (target - lo), columns + 4 * (source - lo), 8);
    };
    const int from = std::max(lo, colMin), to = std::min(hi, colMax);
    if (from > to) {
        // All beyond one edge of the shown columns.
        const int edge = hi < colMin ? colMin : colMax;
        V::down(V::loadPartial(rows.top + edge, 1), V::loadPartial(rows.bottom + edge, 1), weights,
                columns);
        for (int c = lo + 1; c <= hi; ++c) {
            copyColumn(lo, c);
        }
        return;
    }
    std::int16_t* out = columns + 4 * (from - lo);
    int c = from;
    for (; c + V::N <= to + 1; c += V::N, out += 4 * V::N) {
        V::down(V::load(rows.top + c), V::load(rows.bottom + c), weights, out);
    }
    if (c <= to) {
        const int n = to + 1 - c;
        V::down(V::loadPartial(rows.top + c, n), V::loadPartial(rows.bottom + c, n), weights, out);
    }
    for (c = lo; c < from; ++c) {
        copyColumn(from, c);
    }
    for (c = to + 1; c <= hi; ++c) {
        copyColumn(to, c);
    }
}

// A run along a row of the picture (of a quad that is not turned) moving at most two
// texels per pixel, other than by exactly one: the down pass, with its weights the same
// all along, runs once per texel into a buffer of column values, and the pixels are
// filtered across from there. Columns outside the shown ones take the value of the nearest shown
// one, which is the same as clamping the sample point: the two taps are then equal, and
// the weight between them does not matter. The run's sample points must stay within 32
// bits.
template <class V>
class Scaled {
  public:
    explicit Scaled(const render::BilinearSource& source)
        : source_(source), us_(source.du), fraction_(V::set1(63)) {}

    template <class Finish>
    void draw(const render::Run& run, const Finish& finish) const {
        constexpr int longest = 128;
        constexpr int most = 2 * (longest + V::N) + 2;  // columns a stretch can need
        alignas(alignof(Reg<V>)) std::int16_t columns[4 * (most + V::N)];
        alignas(alignof(Reg<V>)) std::int32_t offset[longest + 2 * V::N], fx[longest + 2 * V::N];
        const RowPair rows = rowPairAt(source_, run.v);
        const Reg<V> downWeights = V::rowWeights(rows.fy);
        const auto u = static_cast<std::int32_t>(run.u);
        const auto du = static_cast<std::int32_t>(source_.du);
        for (int start = 0; start < run.count;) {
            const int length = stretchAt<V>(start, run.count, longest);
            const int last = (length - 1) / V::N;
            const std::int64_t uFirst = u + static_cast<std::int64_t>(start) * du;
            const std::int64_t uLast = uFirst + static_cast<std::int64_t>(length - 1) * du;
            const int lo = static_cast<int>(std::min(uFirst, uLast) >> 16);
            const int hi = static_cast<int>(std::max(uFirst, uLast) >> 16) + 1;
            downColumns<V>(rows, downWeights, lo, hi, source_.uMin >> 16, source_.uMax >> 16,
                           columns);
            const Reg<V> lowest = V::set1(lo);
            const auto place = [&](Reg<V> x, int slot) {
                V::store(offset + slot, V::sub32(V::srai32(x, 16), lowest));
                V::store(fx + slot, V::and_(V::srli32(x, 10), fraction_));
            };
            Reg<V> x = us_.lanes(run.u, start);
            for (int g = 0; g < last; ++g) {
                place(x, g * V::N);
                x = V::add32(x, us_.perRegister());
            }
            place(us_.lanes(run.u, start + length - V::N), last * V::N);
            drawRegisters<V>(length, finish, run.dst + start, [&](int g) {
                const int slot = g * V::N;
                return V::acrossAt(columns, offset + slot, V::load(fx + slot));
            });
            start += length;
        }
    }

  private:
    const render::BilinearSource& source_;
    Steps<V> us_;
    Reg<V> fraction_;
};

// One register of a shifted run (see Shifted) whose taps top[c .. c + N] reach past the
// shown columns colMin .. colMax: those taps clamped to the nearest shown one (see
// Scaled), picked from the N shown texels nearest to c, or copied when fewer are shown.
// Kept out of line: rows have at most two of them.
template <class V>
[[gnu::noinline]] Reg<V> shiftedNearEdge(const RowPair& rows, int c, int colMin, int colMax,
                                         const typename V::ShiftWeights& weights) {
    if (colMax - colMin >= V::N - 1) {
        const int start = std::clamp(c, colMin, colMax - (V::N - 1));
        const auto pick = [&](int first) {
            const Reg<V> columns = V::add32(V::set1(first), V::laneMultiples(1));
            return V::sub32(V::min32(V::max32(columns, V::set1(colMin)), V::set1(colMax)),
                            V::set1(start));
        };
        return V::filterShiftedPicked(rows.top + start, rows.bottom + start, pick(c), pick(c + 1),
                                      weights);
    }
    alignas(alignof(Reg<V>)) std::uint32_t top[2 * V::N], bottom[2 * V::N];
    for (int k = 0; k <= V::N; ++k) {
        const int column = std::clamp(c + k, colMin, colMax);
        top[k] = rows.top[column];
        bottom[k] = rows.bottom[column];
    }
    return V::filterShifted(top, bottom, weights);
}

// Runs along a row moving exactly one texel per pixel (a picture moved by a fraction of a
// pixel): the weights stay the same and the taps are consecutive, so plain loads do. The
// run's sample points must stay within 32 bits.
template <class V>
class Shifted {
  public:
    explicit Shifted(const render::BilinearSource& source)
        : colMin_(source.uMin >> 16), colMax_(source.uMax >> 16), source_(source) {}

    template <class Finish>
    void draw(const render::Run& run, const Finish& finish) const {
        const RowPair rows = rowPairAt(source_, run.v);
        const auto u = static_cast<std::int32_t>(run.u);
        const int fx = (u >> 10) & 63;
        const auto weights = V::shiftWeights(fx, rows.fy);
        // A picture moved by whole texels one way needs filtering only the other way; by
        // half a texel that filter is the rounded mean of two texels: the taps weigh 2048
        // each, so the first rounding leaves 32 (a + b) and the second (a + b + 1) >> 1.
        if (rows.fy == 0 && fx == 32) {
            drawWith(run, rows, weights, finish,
                     [&](const std::uint32_t* top, const std::uint32_t*) {
                         return V::average(V::load(top), V::load(top + 1));
                     });
        } else if (fx == 0 && rows.fy == 32) {
            drawWith(run, rows, weights, finish,
                     [&](const std::uint32_t* top, const std::uint32_t* bottom) {
                         return V::average(V::load(top), V::load(bottom));
                     });
        } else if (rows.fy == 0) {
            drawWith(run, rows, weights, finish,
                     [&](const std::uint32_t* top, const std::uint32_t*) {
                         return V::filterAcross(top, weights);
                     });
        } else if (fx == 0) {
            drawWith(run, rows, weights, finish,
                     [&](const std::uint32_t* top, const std::uint32_t* bottom) {
                         return V::filterDown(top, bottom, weights);
                     });
        } else {
            drawWith(run, rows, weights, finish,
                     [&](const std::uint32_t* top, const std::uint32_t* bottom) {
                         return V::filterShifted(top, bottom, weights);
                     });
        }
    }

  private:
    // As drawRegisters does it, with the registers whose taps are all shown ones (from
    // `first` to `inside`) in a loop of their own; filter(top, bottom) is for those.
    template <class Finish, class Filter>
    void drawWith(const render::Run& run, const RowPair& rows,
                  const typename V::ShiftWeights& weights, const Finish& finish,
                  Filter filter) const {
        const int base = static_cast<std::int32_t>(run.u) >> 16;
        const auto at = [&](int c) {
            if (c >= colMin_ && c + V::N <= colMax_) {
                return filter(rows.top + c, rows.bottom + c);
            }
            return shiftedNearEdge<V>(rows, c, colMin_, colMax_, weights);
        };
        const int count = run.count, last = (count - 1) / V::N;
        std::uint32_t* const dst = run.dst;
        const Reg<V> end = finished<V>(finish, at(base + count - V::N), dst + count - V::N);
        const int first = std::clamp((colMin_ - base + V::N - 1) / V::N, 0, last);
        const int inside = std::clamp((colMax_ - base) / V::N, first, last);
        int g = 0;
        for (; g < first; ++g) {
            finishWhole<V>(finish, at(base + g * V::N), dst + g * V::N);
        }
        const std::uint32_t* top = rows.top + base + g * V::N;
        const std::uint32_t* bottom = rows.bottom + base + g * V::N;
        for (; g < inside; ++g, top += V::N, bottom += V::N) {
            finishWhole<V>(finish, filter(top, bottom), dst + g * V::N);
        }
        for (; g < last; ++g) {
            finishWhole<V>(finish, at(base + g * V::N), dst + g * V::N);
        }
        V::store(dst + count - V::N, end);
    }

    int colMin_, colMax_;
    const render::BilinearSource& source_;
};

// A batch of runs along a row of the picture at other steps than one texel per pixel that
// all sample the same columns, as the rows of a quad that is not turned do. The filter's
// first rounding falls on the whole weighted sum of the four taps, so filtering across
// first gives the same pixels as filtering down first: here each picture row is filtered
// across once, into values that every row of pixels between it and the next then filters
// down from. The taps stop one short of the last column as in Slanted.
template <class V>
class ScaledRows {
  public:
    static constexpr int most = 512;  // pixels per run

    explicit ScaledRows(const render::BilinearSource& source) : source_(source) {}

    static bool takes(const render::Run* runs, int n) {
        if (n < 2 || runs[0].count < V::N || runs[0].count > most) {
            return false;
        }
        for (int i = 1; i < n; ++i) {
            if (runs[i].u != runs[0].u || runs[i].count != runs[0].count) {
                return false;
            }
        }
        return true;
    }

    template <class Finish>
    void draw(const render::Run* runs, int n, const Finish& finish) const {
        constexpr int slots = most + V::N;
        const int count = runs[0].count, last = (count - 1) / V::N;
        alignas(alignof(Reg<V>)) std::int32_t at[slots];
        alignas(alignof(Reg<V>)) std::int16_t weights[4 * slots];
        const Reg<V> uMin = V::set1(source_.uMin), uMax = V::set1(source_.uMax);
        const Reg<V> lastLeft = V::set1((source_.uMax >> 16) - 1);
        const Steps<V> us(source_.du);
        for (int g = 0; g <= last; ++g) {
            const Reg<V> uc = V::min32(
                V::max32(us.lanes(runs[0].u, std::min(g * V::N, count - V::N)), uMin), uMax);
            const Reg<V> i0 = V::min32(V::srai32(uc, 16), lastLeft);
            V::store(at + g * V::N, i0);
            V::acrossRowWeights(V::sub32(V::srai32(uc, 10), V::slli32(i0, 6)),
                                weights + 4 * g * V::N);
        }
        // The last few picture rows filtered across, the one used longest ago making way.
        alignas(alignof(Reg<V>)) std::int16_t values[3][4 * slots];
        int rowOf[3] = {-1, -1, -1};
        unsigned used[3] = {};
        unsigned clock = 0;
        const auto valuesOf = [&](int row, int keep) {
            int slot = 0;
            for (int k = 0; k < 3; ++k) {
                if (rowOf[k] == row) {
                    used[k] = ++clock;
                    return k;
                }
                if (k != keep && (slot == keep || used[k] < used[slot])) {
                    slot = k;
                }
            }
            const std::uint32_t* texels = source_.texels + static_cast<long>(row) * source_.stride;
            for (int g = 0; g <= last; ++g) {
                const int first = g * V::N;
                V::acrossRow(texels, at + first, weights + 4 * first, values[slot] + 4 * first);
            }
            rowOf[slot] = row;
            used[slot] = ++clock;
            return slot;
        };
        for (const render::Run& run : std::span(runs, static_cast<std::size_t>(n))) {
            const std::int32_t v =
                std::clamp(static_cast<std::int32_t>(run.v), source_.vMin, source_.vMax);
            const int j0 = v >> 16;
            const int j1 = j0 < (source_.vMax >> 16) ? j0 + 1 : j0;
            const int top = valuesOf(j0, -1);
            const std::int16_t* upper = values[top];
            const std::int16_t* lower = values[valuesOf(j1, top)];
            const Reg<V> weight = V::downWeight((v >> 10) & 63);
            drawRegisters<V>(count, finish, run.dst, [&](int g) {
                return V::downRows(upper + 4 * g * V::N, lower + 4 * g * V::N, weight);
            });
        }
    }

  private:
    const render::BilinearSource& source_;
};

template <class V>
void drawBilinearSimd(const render::BilinearSource& source, const render::Run* runs, int n,
                      render::SpanFinish finish) {
    if (!render::simdCanSample(source)) {
        render::scalarKernels().drawBilinear(source, runs, n, finish);
        return;
    }
    const auto du = static_cast<std::int32_t>(source.du);
    const bool alongRow = source.dv == 0 && du >= -131072 && du <= 131072;
    withFinish<V>(finish, [&](const auto& f) {
        if constexpr (V::acrossRows) {
            if (source.dv == 0 && du != 65536 && ScaledRows<V>::takes(runs, n)) {
                ScaledRows<V>(source).draw(runs, n, f);
                return;
            }
        }
        const Slanted<V> slanted(source);
        const Shifted<V> shifted(source);
        const Scaled<V> scaled(source);
        for (const render::Run& run : std::span(runs, static_cast<std::size_t>(n))) {
            // Along a row when the sample points stay in 32 bits all the way; runs
            // shorter than a register go to the general sampler, which clamps every lane.
            const std::int64_t uLast =
                static_cast<std::int32_t>(run.u) + static_cast<std::int64_t>(run.count - 1) * du;
            if (run.count <= 0) {
                continue;
            }
            if (!alongRow || run.count < V::N || uLast != static_cast<std::int32_t>(uLast)) {
                slanted.draw(run, f);
            } else if (du == 65536) {
                shifted.draw(run, f);
            } else {
                scaled.draw(run, f);
            }
        }
    });
}

}  // namespace
