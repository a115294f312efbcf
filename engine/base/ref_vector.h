/*
 * Pairs every pointer that enters the vector with a retain and every one that leaves with a
 * release, while moves and swaps hand references over without touching the counts. Removal takes
 * the pointer out of the vector before releasing it, so a destructor that reaches back into the
 * list finds it consistent. Duplicates are allowed and each occurrence holds its own reference.
 * Items must not be null, because they are dereferenced on entry.
 */
#pragma once
// Ordered list of reference-counted objects; the list holds one reference to each member.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new members before the old ones are released at the end of this
            // block, so an object held only by both lists never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            other._items.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        item->retain();
        _items.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        item->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes the first occurrence; returns whether it was present.
    bool eraseObject(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        _items.erase(it);
        item->release();
        return true;
    }
    void erase(std::size_t index) {
        T* item = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void popBack() {
        T* item = _items.back();
        _items.pop_back();
        item->release();
    }
    void clear() {
        // The releases run over a detached vector, so a destructor triggered by one of them may
        // add to or clear this list without disturbing the loop.
        std::vector<T*> old;
        old.swap(_items);
        for (T* item : old) item->release();
    }
    void swap(RefVector& other) noexcept { _items.swap(other._items); }
    void reserve(std::size_t n) { _items.reserve(n); }

    bool contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    // Index of the first occurrence, or -1.
    long indexOf(const T* item) const {
        // With duplicates the lowest index wins: for A, B, A a search for A gives 0.
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }
    T* at(std::size_t index) const { return _items.at(index); }
    T* operator[](std::size_t index) const { return _items[index]; }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }
    const std::vector<T*>& items() const { return _items; }

private:
    void retainAll() {
        for (T* item : _items) item->retain();
    }

    std::vector<T*> _items;
};

}  // namespace engine
