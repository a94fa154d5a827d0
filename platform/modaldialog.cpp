// A modal dialog run to its end, then what follows it: waiting in exec() where the platform can.
#include "modaldialog.h"

#include <QDialog>

namespace ModalDialog {

void run(QDialog* dialog, const std::function<void(int result)>& then)
{
#ifdef Q_OS_WASM
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, then](int result) {
        dialog->deleteLater();
        then(result);
    });
    dialog->show();
#else
    const int result = dialog->exec();
    delete dialog;
    then(result);
#endif
}

} // namespace ModalDialog
