#pragma once
// A growable array whose Clear keeps the buffer (and its contents), for lists refilled every frame.
// Indexing goes straight to the buffer: it is checked against the buffer's length, not Count.
#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

namespace game {

template <class T>
class QuickList {
public:
    QuickList() : QuickList(8) {}
    explicit QuickList(size_t slots) : buffer_(slots ? std::make_unique<T[]>(slots) : nullptr), length_(slots) {}

    size_t Count() const { return size_; }
    size_t Capacity() const { return length_; }
    bool HasBuffer() const { return buffer_ != nullptr; }

    T& operator[](size_t i) {
        assert(i < length_);
        return buffer_[i];
    }
    const T& operator[](size_t i) const {
        assert(i < length_);
        return buffer_[i];
    }

    void Add(T item) {
        if (!buffer_ || size_ == length_) AllocateMore();
        buffer_[size_++] = std::move(item);
    }
    void Clear() { size_ = 0; }
    void Release() {
        size_ = 0;
        buffer_.reset();
        length_ = 0;
    }
    void Remove(const T& item) {
        if (!buffer_) return;
        for (size_t i = 0; i < size_; ++i)
            if (buffer_[i] == item) {
                RemoveAt(i);
                return;
            }
    }
    void RemoveAt(size_t index) {
        if (!buffer_ || index >= size_) return;
        --size_;
        for (size_t i = index; i < size_; ++i) buffer_[i] = std::move(buffer_[i + 1]);
    }
    void Trim() {
        if (size_ == 0) {
            Release();
            return;
        }
        if (length_ > size_) Resize(size_);
    }
    // Trims, then hands out the buffer itself with its length (exactly Count items).
    std::pair<T*, size_t> ToArray() {
        Trim();
        return {buffer_.get(), length_};
    }

private:
    void AllocateMore() { Resize(buffer_ ? std::max<size_t>(2 * length_, 32) : 32); }
    void Resize(size_t slots) {
        auto fresh = std::make_unique<T[]>(slots);
        if (buffer_) std::move(buffer_.get(), buffer_.get() + std::min(size_, slots), fresh.get());
        buffer_ = std::move(fresh);
        length_ = slots;
    }

    std::unique_ptr<T[]> buffer_;
    size_t length_ = 0;
    size_t size_ = 0;
};

}  // namespace game
