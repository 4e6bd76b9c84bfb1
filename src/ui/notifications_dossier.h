#pragma once

#include <QObject>
#include <memory>
#include <string>

namespace krp {

// The system's notices of one folder: a file of it created, removed, renamed or written,
// in place included, whatever the number of files. `changement` is emitted for each batch.
class NotificationsDossier : public QObject {
    Q_OBJECT

  public:
    explicit NotificationsDossier(QObject* parent);
    ~NotificationsDossier() override;

    // Follows `dossier` from now on, and no longer the one before; false when the system
    // cannot follow it (the folder is then left to F5).
    bool suivre(const std::string& dossier);
    void arreter();
    bool suit() const;

  Q_SIGNALS:
    void changement();

  private:
    struct Systeme;
    std::unique_ptr<Systeme> systeme_;
};

}  // namespace krp
