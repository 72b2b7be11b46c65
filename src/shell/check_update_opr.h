// The update component's interface: check the feed for a newer version, fetch its
// package and install it. It stands ready; the application does not create it.
#pragma once

class IUpdateCallback; // opaque: the checker never calls it

class ICheckUpdateOpr
{
public:
    virtual void setCallback(IUpdateCallback* callback) = 0;
    virtual void removeCallback() = 0;
    virtual void startCheckHaveUpdate() = 0;
    virtual void startUpdate() = 0;
    virtual void stopUpdate() = 0;

protected:
    ~ICheckUpdateOpr() = default; // destroyed through FreeCheckUpdateObj
};

ICheckUpdateOpr* CreateCheckUpdateObj();
void FreeCheckUpdateObj(ICheckUpdateOpr* checker);
