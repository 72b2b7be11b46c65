// The category bar of the device-format chooser: a row of format categories, up to
// three rows of device categories and the search entry, of which the chooser's tab
// decides what shows.
#pragma once

#include "formats/choosers/item_btn_tag.h"

#include <QWidget>

#include <array>

class QGridLayout;
class QImageButton;
class QImageButtonEx;
class QLineEdit;

// Holds two choices at once, one format category and one device category, and each outlives a
// switch to the other group.
class FormatBtnWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FormatBtnWidget(QWidget* parent = nullptr);

    void setHiddenFor(bool hidden);
    void setHiddenDevice(bool hidden);
    // Changes only what shows; OnZoom() is what also records the state for later.
    void setHiddenZoom(bool hidden);

    // The tag indexes the array unchecked, so it must be below kCategoryPages.
    QImageButtonEx* categoryButton(ItemBtnTag tag) const { return m_buttons[tag]; }
    QImageButton* zoomButton() const { return m_btnZoom; }
    QImageButton* shrinkButton() const { return m_btnShrink; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    ItemBtnTag formatTag() const { return m_formatTag; }
    ItemBtnTag deviceTag() const { return m_deviceTag; }

signals:
    // Sent for a click on a category, and again with the remembered tag by ClickedFormat() and
    // ClickedDevice(), so the same tag may arrive twice running.
    void emitClick(ItemBtnTag tag);
    // Passes on each change of the search text, typed or set by code.
    void emitTextChanged(const QString& text);

public slots:
    // One slot a category button, each choosing its category.
    void OnVideo() { choose(TagVideo); }
    void OnAudio() { choose(TagAudio); }
    void OnHD() { choose(TagHD); }
    void OnWeb() { choose(TagWeb); }
    void OnApple() { choose(TagApple); }
    void OnArchos() { choose(TagArchos); }
    void OnBlackBerry() { choose(TagBlackBerry); }
    void OnGame() { choose(TagGame); }
    void OnHTC() { choose(TagHTC); }
    void OnLG() { choose(TagLG); }
    void OnMotorola() { choose(TagMotorola); }
    void OnNokia() { choose(TagNokia); }
    void OnOther() { choose(TagOthers); }
    void OnSamsung() { choose(TagSamsung); }
    void OnSony() { choose(TagSony); }
    void OnTV() { choose(TagTV); }
    void OnZoom();
    void OnShrink() {}
    void ClickedFormat();
    void ClickedSearch();
    void ClickedFavotite();
    void ClickedDevice();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitBtn();
    void InitConnect();
    void choose(ItemBtnTag tag);
    void hideExtraRowsWhenOpen();

    QGridLayout* m_Layout = nullptr;
    // Indexed by tag; a tag that has no row in the button table would stay null.
    std::array<QImageButtonEx*, kCategoryPages> m_buttons{};
    QImageButton* m_btnZoom = nullptr;
    QImageButton* m_btnShrink = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    // Whether the extra device rows were last left closed, kept while another group shows.
    bool m_bZoomHidden = true;
    // The button of each current tag is the disabled one in its group; a new default here needs
    // the same change in InitBtn().
    ItemBtnTag m_formatTag = TagVideo;
    ItemBtnTag m_deviceTag = TagApple;
};
