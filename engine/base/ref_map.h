#pragma once
// String-keyed map of reference-counted objects; the map holds one reference to each value.
#include <map>
#include <string>
#include <utility>

namespace engine {

template <class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap& other) : _items(other._items) {
        for (auto& [key, value] : _items) value->retain();
    }
    RefMap& operator=(const RefMap& other) {
        if (this != &other) {
            RefMap copy(other);
            _items.swap(copy._items);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    // Stores `value` under `key`, replacing (and releasing) any earlier value.
    void insert(const std::string& key, T* value) {
        value->retain();
        auto [it, inserted] = _items.emplace(key, value);
        if (!inserted) {
            T* old = it->second;
            it->second = value;
            old->release();
        }
    }
    // Null when the key is absent.
    T* at(const std::string& key) const {
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : it->second;
    }
    bool erase(const std::string& key) {
        auto it = _items.find(key);
        if (it == _items.end()) return false;
        T* old = it->second;
        _items.erase(it);
        old->release();
        return true;
    }
    // Values released by the clear may touch the map, which is already empty then.
    void clear() {
        std::map<std::string, T*> old = std::exchange(_items, {});
        for (auto& [key, value] : old) value->release();
    }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::map<std::string, T*> _items;
};

}  // namespace engine
