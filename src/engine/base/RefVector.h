#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A shared list of engine objects: it retains what it holds and releases what it drops.
// The play scene's lists of live fish and bullets are these. Code that may change the list
// while walking it walks a copy (snapshot()).
template <typename T>
class RefVector : public Ref {
public:
    static RefVector* create() {
        auto* v = new RefVector;
        v->autorelease();
        return v;
    }
    ~RefVector() override { clear(); }

    void pushBack(T* object) {
        if (object) {
            object->retain();
            _items.push_back(object);
        }
    }
    // Removes the first occurrence; false when it was not there.
    bool eraseObject(T* object) {
        auto it = std::find(_items.begin(), _items.end(), object);
        if (it == _items.end()) {
            return false;
        }
        _items.erase(it);
        object->release();
        return true;
    }
    void clear() {
        std::vector<T*> old;
        old.swap(_items);
        for (T* o : old) {
            o->release();
        }
    }
    bool contains(const T* object) const {
        return std::find(_items.begin(), _items.end(), object) != _items.end();
    }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T* at(size_t i) const { return _items[i]; }
    // A copy of the current entries, to walk while the list itself may change. It does not
    // retain them: a walker that removes entries checks contains() before using the next.
    std::vector<T*> snapshot() const { return _items; }
    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

private:
    RefVector() = default;
    std::vector<T*> _items;
};

}  // namespace engine
