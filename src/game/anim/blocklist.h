#pragma once
// A list whose elements never move: a chain of fixed-capacity blocks. An
// element goes into the first free slot; when every block is full a block as
// large as the last one is appended (32 for the first). The address and index
// of an element stay valid until the list is cleared, so owners may keep
// pointers into it. Clearing destroys the elements but keeps the blocks for
// reuse; only release (and destruction) frees them. Index lookup walks the
// blocks. Used by the animated images' tracks, cell segments and shader
// animations, and by the animation sets.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <typename T>
class BlockList {
 public:
  static constexpr size_t FirstBlockCapacity = 32;

  BlockList() = default;
  BlockList(const BlockList&) = delete;
  BlockList& operator=(const BlockList&) = delete;
  ~BlockList() { release(); }

  // Appends a block of exactly `capacity` slots (at least 1) when the list
  // has none yet, so that `capacity` elements sit in one block.
  void reserve(size_t capacity) {
    if (blocks_.empty()) addBlock(capacity == 0 ? 1 : capacity);
  }

  template <typename... Args>
  T& emplace(Args&&... args) {
    Block* block = firstFree();
    if (!block) block = &addBlock(blocks_.empty() ? FirstBlockCapacity : blocks_.back().capacity);
    T* element = ::new (block->raw(block->used)) T(std::forward<Args>(args)...);
    ++block->used;
    ++size_;
    return *element;
  }
  T& push_back(const T& value) { return emplace(value); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const {
    size_t n = 0;
    for (const Block& b : blocks_) n += b.capacity;
    return n;
  }
  size_t blockCount() const { return blocks_.size(); }

  // Null past the end.
  T* at(size_t index) {
    for (Block& b : blocks_) {
      if (index < b.used) return b.slot(index);
      index -= b.used;
    }
    return nullptr;
  }
  const T* at(size_t index) const { return const_cast<BlockList*>(this)->at(index); }
  T& operator[](size_t index) { return *at(index); }
  const T& operator[](size_t index) const { return *at(index); }
  T* front() { return at(0); }
  T* back() {
    for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b)
      if (b->used > 0) return b->slot(b->used - 1);
    return nullptr;
  }

  // Destroys every element; the blocks stay.
  void clear() {
    for (Block& b : blocks_) {
      for (size_t i = 0; i < b.used; ++i) b.slot(i)->~T();
      b.used = 0;
    }
    size_ = 0;
  }
  // Destroys every element and frees the blocks.
  void release() {
    clear();
    blocks_.clear();
  }

  template <typename F>
  void forEach(F&& f) {
    for (Block& b : blocks_)
      for (size_t i = 0; i < b.used; ++i) f(*b.slot(i));
  }
  template <typename F>
  void forEach(F&& f) const {
    for (const Block& b : blocks_)
      for (size_t i = 0; i < b.used; ++i) f(*b.slot(i));
  }
  // The first element for which `f` is true, or null.
  template <typename F>
  T* findIf(F&& f) {
    for (Block& b : blocks_)
      for (size_t i = 0; i < b.used; ++i)
        if (f(*b.slot(i))) return b.slot(i);
    return nullptr;
  }
  template <typename F>
  bool any(F&& f) const {
    for (const Block& b : blocks_)
      for (size_t i = 0; i < b.used; ++i)
        if (f(*b.slot(i))) return true;
    return false;
  }

 private:
  struct Block {
    explicit Block(size_t n) : capacity(n), storage(new Storage[n]) {}
    struct alignas(T) Storage {
      unsigned char bytes[sizeof(T)];
    };
    void* raw(size_t i) { return storage[i].bytes; }
    T* slot(size_t i) { return std::launder(reinterpret_cast<T*>(storage[i].bytes)); }
    const T* slot(size_t i) const { return std::launder(reinterpret_cast<const T*>(storage[i].bytes)); }
    size_t capacity;
    size_t used = 0;
    std::unique_ptr<Storage[]> storage;
  };

  // Elements fill the blocks in order.
  Block* firstFree() {
    for (Block& b : blocks_)
      if (b.used < b.capacity) return &b;
    return nullptr;
  }
  Block& addBlock(size_t capacity) { return blocks_.emplace_back(capacity); }

  // The blocks themselves move inside the vector; their storage does not.
  std::vector<Block> blocks_;
  size_t size_ = 0;
};
