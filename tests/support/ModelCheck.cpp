#include "tests/support/ModelCheck.h"

#include <cstring>

namespace {

QStringList recorded;
QtMessageHandler passedOn = nullptr;

// The tester's category; every other message goes where it went before.
void recordTesterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::strcmp(context.category, "qt.modeltest") == 0 &&
        type >= QtWarningMsg)
        recorded.append(message);
    else if (passedOn)
        passedOn(type, context, message);
}

// Returns the handler it replaces.
QtMessageHandler startRecording()
{
    recorded.clear();
    passedOn = qInstallMessageHandler(recordTesterMessages);
    return passedOn;
}

} // namespace

// The handler is in place before the tester's first checks, which it runs on
// construction.
ModelCheck::ModelCheck(QAbstractItemModel* model)
    : m_previousHandler(startRecording()),
      m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning)
{
}

ModelCheck::~ModelCheck()
{
    qInstallMessageHandler(m_previousHandler);
    passedOn = nullptr;
}

QStringList ModelCheck::failures() const
{
    return recorded;
}
