// The ordered child lists of syntax-tree nodes.
//
// A NodeList lives inside its node, in the parse's arena; its elements are raw
// pointers into the same arena.  It starts empty (a new node's lists are empty, never
// "null"), grows only by Add, which needs the arena, and never holds a null element:
// adding null is ignored.  Element access is checked.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "tsql/tree/TreeArena.h"

namespace kelvra::tsql {

template <class T>
class NodeList {
public:
    using value_type = T*;
    using const_iterator = T* const*;

    std::int32_t Count() const { return size_; }
    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }

    // Checked: throws std::out_of_range.
    T* operator[](std::int64_t index) const { return at(index); }
    T* at(std::int64_t index) const {
        if (index < 0 || index >= size_) throw std::out_of_range("NodeList index out of range");
        return data()[index];
    }
    T* First() const { return size_ > 0 ? data()[0] : nullptr; }
    T* Last() const { return size_ > 0 ? data()[size_ - 1] : nullptr; }

    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    // Appends `item` (ignored when null).  The owner's token range is not touched:
    // the caller widens the owner over the element.
    void Add(TreeArena& arena, T* item) {
        if (item == nullptr) return;
        if (Full()) Grow(arena);
        data()[size_++] = item;
    }
    template <class U>
    void AddRange(TreeArena& arena, const NodeList<U>& other) {
        for (U* item : other) Add(arena, item);
    }
    // Replaces element `index` (checked; a null item is refused, lists hold none).
    void Set(std::int64_t index, T* item) {
        if (index < 0 || index >= size_) throw std::out_of_range("NodeList index out of range");
        if (item == nullptr) throw std::invalid_argument("NodeList holds no null element");
        data()[index] = item;
    }
    // Inserts `item` before element `index` (0 to Count(); ignored when null).
    void Insert(TreeArena& arena, std::int64_t index, T* item) {
        if (index < 0 || index > size_) throw std::out_of_range("NodeList index out of range");
        if (item == nullptr) return;
        if (Full()) Grow(arena);
        T** items = data();
        std::memmove(items + index + 1, items + index, sizeof(T*) * static_cast<std::size_t>(size_ - index));
        items[index] = item;
        ++size_;
    }

private:
    // Most lists hold one element: that one is kept in the list itself
    // (capacity_ 0), and the arena is asked for room from the second on.
    T** data() { return capacity_ == 0 ? &one_ : items_; }
    T* const* data() const { return capacity_ == 0 ? &one_ : items_; }
    bool Full() const { return size_ >= (capacity_ == 0 ? 1 : capacity_); }
    void Grow(TreeArena& arena) {
        if (capacity_ >= (INT32_MAX / 2)) throw std::length_error("NodeList too long");
        std::int32_t capacity = capacity_ == 0 ? 4 : capacity_ * 2;
        auto** items = static_cast<T**>(arena.Allocate(sizeof(T*) * static_cast<std::size_t>(capacity), alignof(T*)));
        if (size_ > 0) std::memcpy(items, data(), sizeof(T*) * static_cast<std::size_t>(size_));
        items_ = items;
        capacity_ = capacity;
    }

    union {
        T** items_;  // capacity_ > 0
        T* one_ = nullptr;  // capacity_ == 0: the only element, if any
    };
    std::int32_t size_ = 0;
    std::int32_t capacity_ = 0;
};

}  // namespace kelvra::tsql
