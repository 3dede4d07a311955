#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>

// Qt's model tester watching a model while it lives: every rule of item
// models the model breaks, on any change, is kept as the tester's message.
// One at a time: it takes the message handler for the tester's category.
class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel* model);
    ~ModelCheck();
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    // The broken rules, as the tester words them; empty while none is.
    QStringList failures() const;

private:
    QtMessageHandler m_previousHandler;
    QAbstractItemModelTester m_tester;
};
