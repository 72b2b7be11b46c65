// The authoring view as a host holds it, driven through its controls.
#pragma once

#include <nebrisk.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAbstractButton>
class QListWidget;

struct RecordingCallback : INebriskCallback
{
    std::vector<std::pair<float, float>> sizes;
    void OnRequestResize(float, float, float width, float height) override
    {
        sizes.emplace_back(width, height);
    }
};

class AuthoringViewTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void add(const QStringList& paths);
    QStringList names() const;
    void select(const std::vector<int>& rows);
    void click(const char* name);
    QAbstractButton* button(const char* name) const;
    QString status() const;
    template <typename T> T* child(const char* name) const
    {
        return m_view->findChild<T*>(QLatin1String(name));
    }
    // Presses Create DVD and waits for the outcome; true when a disc was made.
    bool create(int timeoutMs = 120000);

    RecordingCallback m_callback;
    QWidget* m_view = nullptr;
};

// A fresh path in the scratch folder.
QString freshPath(const QString& name);
// What the scratch folder holds besides the generated clips.
QStringList leftovers(const QString& folder);
