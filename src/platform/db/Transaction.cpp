#include "Transaction.h"

#include "Database.h"

Transaction::Transaction(Database &db)
    : m_db(db)
{
    m_active = m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_active) {
        const QString error = m_db.lastError();
        m_db.rollback();
        m_db.setError(error); // keep the reason of the failure, not the rollback's
    }
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        return false; // the destructor rolls back
    }
    m_active = false;
    return true;
}
