#pragma once
// Checked, packed arrays with the records' own index bounds (1-based, year-indexed),
// so an index outside them fails inside the calculation guard.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "records are little-endian images");
#if !defined(__x86_64__)
#error "the record layouts are laid down for x86-64"
#endif

// A scalar that may sit unaligned inside a packed record: read and written by
// memcpy, so no T& to an unaligned address is ever formed.
template <class T>
class ScalarRef {
    static_assert(std::is_scalar_v<T>);
    unsigned char* p_;

public:
    explicit ScalarRef(void* p) : p_(static_cast<unsigned char*>(p)) {}
    ScalarRef(const ScalarRef&) = default;

    T get() const {
        T v;
        std::memcpy(&v, p_, sizeof v);
        return v;
    }
    void set(T v) const { std::memcpy(p_, &v, sizeof v); }
    operator T() const { return get(); }

    const ScalarRef& operator=(T v) const {
        set(v);
        return *this;
    }
    const ScalarRef& operator=(const ScalarRef& o) const {
        set(o.get());
        return *this;
    }
    template <class U>
    const ScalarRef& operator+=(U v) const { set(static_cast<T>(get() + v)); return *this; }
    template <class U>
    const ScalarRef& operator-=(U v) const { set(static_cast<T>(get() - v)); return *this; }
    template <class U>
    const ScalarRef& operator*=(U v) const { set(static_cast<T>(get() * v)); return *this; }
    template <class U>
    const ScalarRef& operator/=(U v) const { set(static_cast<T>(get() / v)); return *this; }
    const ScalarRef& operator++() const { set(static_cast<T>(get() + 1)); return *this; }
    const ScalarRef& operator--() const { set(static_cast<T>(get() - 1)); return *this; }
    T operator++(int) const { T v = get(); set(static_cast<T>(v + 1)); return v; }
    T operator--(int) const { T v = get(); set(static_cast<T>(v - 1)); return v; }
};

// Reads a scalar at a byte offset of a record (for fields addressed by offset).
template <class T>
inline T ReadAt(const void* base, std::size_t off) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + off, sizeof v);
    return v;
}
template <class T>
inline void WriteAt(void* base, std::size_t off, T v) {
    std::memcpy(static_cast<unsigned char*>(base) + off, &v, sizeof v);
}

namespace arr_detail {
[[noreturn]] inline void OutOfRange(long long i, int lo, int hi) {
    throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(lo) + ".." +
                            std::to_string(hi));
}
}  // namespace arr_detail

// Arr<T, Lo, Hi>: the same bytes as T[Hi-Lo+1], every access index-checked
// (std::out_of_range). Scalars go through ScalarRef; record elements (packed,
// alignment 1) are handed out by reference.
template <class T, int Lo, int Hi, bool Scalar = std::is_scalar_v<T>>
class Arr;

// The bounds and the index check both kinds of Arr share. Self keeps the empty
// base distinct per array type, so nested arrays stay as small as T[n].
template <int Lo, int Hi, class Self>
struct ArrBounds {
    static_assert(Hi >= Lo);
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr int count = Hi - Lo + 1;
    static constexpr bool contains(long long i) { return i >= Lo && i <= Hi; }

protected:
    static std::size_t index(long long i) {
        if (i < Lo || i > Hi) arr_detail::OutOfRange(i, Lo, Hi);
        return static_cast<std::size_t>(i - Lo);
    }
};

template <class T, int Lo, int Hi>
class Arr<T, Lo, Hi, true> : public ArrBounds<Lo, Hi, Arr<T, Lo, Hi, true>> {
public:
    // The raw bytes; public only so that whole records can be cleared and copied bytewise.
    unsigned char b_[sizeof(T) * (Hi - Lo + 1)];

private:

    static std::size_t pos(long long i) {
        static_assert(sizeof(Arr) == sizeof(T) * (Hi - Lo + 1));
        return Arr::index(i) * sizeof(T);
    }

public:
    using value_type = T;

    T get(long long i) const { return ReadAt<T>(b_, pos(i)); }
    void set(long long i, T v) { WriteAt<T>(b_, pos(i), v); }
    ScalarRef<T> operator[](long long i) { return ScalarRef<T>(b_ + pos(i)); }
    T operator[](long long i) const { return get(i); }
    void fill(T v) {
        for (int i = Lo; i <= Hi; ++i) set(i, v);
    }
};

template <class T, int Lo, int Hi>
class Arr<T, Lo, Hi, false> : public ArrBounds<Lo, Hi, Arr<T, Lo, Hi, false>> {
    static_assert(alignof(T) == 1, "record elements must be packed");
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // The elements; public only so that whole records can be cleared and copied bytewise.
    T v_[Hi - Lo + 1];

private:

    static std::size_t pos(long long i) {
        static_assert(sizeof(Arr) == sizeof(T) * (Hi - Lo + 1));
        return Arr::index(i);
    }

public:
    using value_type = T;

    T& operator[](long long i) { return v_[pos(i)]; }
    const T& operator[](long long i) const { return v_[pos(i)]; }
    const T& get(long long i) const { return v_[pos(i)]; }
    void set(long long i, const T& v) { v_[pos(i)] = v; }
};
