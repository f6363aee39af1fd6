// The image table of TAdvBody. Images are shared objects: the same one may sit in
// several slots, bodies and rigs, and the table never copies one.
#include <pliant/bodies/adv_body.hpp>
#include <pliant/bodies/detail/slot_table.hpp>

namespace pliant {

int TAdvBody::ImageAdd(Ref<TImage> image) {
    if (!image) return -1;
    return slots::Append(iIndex, iArray, std::move(image));
}

int TAdvBody::ImageAdd(const std::string& source) { return ImageAdd(TImage::Load(source)); }

int TAdvBody::ImageAdd(Ref<TStream> source) {
    return source ? ImageAdd(TImage::Load(std::move(source))) : -1;
}

int TAdvBody::ImageRemove(int slot) {
    if (slot < 0 || slot >= iIndex || static_cast<std::size_t>(slot) >= iArray.size()) return 0;
    const Ref<TImage> image = iArray[slot];
    RemoveRigsWhere([&](const TRig& rig) { return rig.image == image; });
    iArray[slot] = nullptr;
    return 0;
}

int TAdvBody::ImageMaxIndex() { return iIndex - 1; }

int TAdvBody::ImageSlotCount() { return std::max(0, iIndex); }

int TAdvBody::ImageSwapIndex(int a, int b) {
    slots::Swap(iIndex, iArray, a, b);
    return 0;
}

int TAdvBody::ImageReplace(int slot, Ref<TImage> image) {
    // A slot at or beyond the count would leave an image where the table promises none.
    if (!image || slot < 0 || slot >= iIndex || static_cast<std::size_t>(slot) >= iArray.size()) return 0;
    if (const Ref<TImage> old = iArray[slot]) {
        for (int r = 0; r < slots::End(rIndex, rArray); ++r) {
            Ref<TRig> rig = RigGet(r);
            if (rig && rig->image == old) rig->SetImage(image);
        }
    }
    iArray[slot] = std::move(image);
    return 1;
}

int TAdvBody::ImageReplace(int slot, const std::string& source) { return ImageReplace(slot, TImage::Load(source)); }

int TAdvBody::ImageReplace(int slot, Ref<TStream> source) {
    return source ? ImageReplace(slot, TImage::Load(std::move(source))) : 0;
}

int TAdvBody::ImageCleanIndex() {
    slots::Compact(iIndex, iArray, [this](int k, int j) { ImageSwapIndex(k, j); });
    return 0;
}

int TAdvBody::ImageExists(int slot) { return slots::Occupied(iIndex, iArray, slot) ? 1 : 0; }

Ref<TImage> TAdvBody::ImageGet(int slot) { return slots::Get(iIndex, iArray, slot); }

int TAdvBody::ImageSlotOf(const Ref<TImage>& image) const {
    if (!image) return -1;
    for (int i = 0; i < slots::End(iIndex, iArray); ++i) {
        if (iArray[i] == image) return i;
    }
    return -1;
}

}  // namespace pliant
