// ImageList1: every preview picture of a catalogue, shared by its three tables.
#pragma once

#include "catalogue/PreviewImage.h"

#include <QList>

namespace zolix {

// Indices are stable: entries are emptied in place, never removed or reused,
// and the list is emptied only as a whole.
class ImageList
{
public:
    int count() const { return int(m_images.size()); }
    const PreviewImage &at(int index) const { return m_images.at(index); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    int append(const PreviewImage &image)
    {
        m_images.append(image);
        return count() - 1;
    }
    void replace(int index, const PreviewImage &image) { m_images[index] = image; }
    void release(int index) { m_images[index] = PreviewImage(); }
    void clear() { m_images.clear(); }

private:
    QList<PreviewImage> m_images;
};

} // namespace zolix
