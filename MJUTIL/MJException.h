#pragma once
// Exceptions of the shared libraries. They are thrown as pointers to objects
// made with new; the catcher calls Report if the user should be told, and
// deletes the object.

#include <cstdint>

class MJException
{
public:
    MJException() = default;
    MJException(const MJException&) = default;
    MJException& operator=(const MJException&) = default;
    virtual ~MJException();

    // Tells the user, where the kind of failure calls for it. Never throws.
    virtual void Report();
};

// A machine fault that a program chose to turn into an exception. Nothing in
// the system does so: faults are not translated, and this class only completes
// the family.
class MJSEException : public MJException
{
public:
    MJSEException(const MJSEException&) = default;
    MJSEException& operator=(const MJSEException&) = default;

    // Throws a new MJSEException carrying the code.
    [[noreturn]] static void TransFunc(uint32_t code, const void* fault_information);

    uint32_t GetCode() const { return m_code; }
    // Shows nothing.
    void Report() override;

protected:
    explicit MJSEException(uint32_t code) : m_code(code) {}

private:
    uint32_t m_code;
};

// An allocation that failed.
class MJNewFailException : public MJException
{
public:
    explicit MJNewFailException(uint32_t size) : m_size(size) {}
    MJNewFailException(const MJNewFailException&) = default;
    MJNewFailException& operator=(const MJNewFailException&) = default;

    uint32_t GetSize() const { return m_size; }
    // "New failed : <size> bytes" in a box titled "MJSEEXCEPTION".
    void Report() override;

private:
    uint32_t m_size;
};

// A failed check at a source position.
class MJAssertException : public MJException
{
public:
    MJAssertException(const char* file, int line) : m_file(file), m_line(line) {}
    MJAssertException(const MJAssertException&) = default;
    MJAssertException& operator=(const MJAssertException&) = default;

    const char* GetFile() const { return m_file; }
    int GetLine() const { return m_line; }
    // Shows nothing.
    void Report() override;

private:
    const char* m_file;
    int m_line;
};

// The user chose to stop; nothing to report.
class MJUserExitException : public MJException
{
public:
    MJUserExitException() = default;
    MJUserExitException(const MJUserExitException&) = default;
    MJUserExitException& operator=(const MJUserExitException&) = default;
};

// Failures carrying an error code, each reported in a box titled "MJEXCEPTION".
class MJGDIErrorException : public MJException
{
public:
    explicit MJGDIErrorException(int code) : m_code(code) {}
    MJGDIErrorException(const MJGDIErrorException&) = default;
    MJGDIErrorException& operator=(const MJGDIErrorException&) = default;

    int GetCode() const { return m_code; }
    void Report() override;

private:
    int m_code;
};

class MJWaveErrorException : public MJException
{
public:
    explicit MJWaveErrorException(int code) : m_code(code) {}
    MJWaveErrorException(const MJWaveErrorException&) = default;
    MJWaveErrorException& operator=(const MJWaveErrorException&) = default;

    int GetCode() const { return m_code; }
    void Report() override;

private:
    int m_code;
};

class MJMidiErrorException : public MJException
{
public:
    explicit MJMidiErrorException(int code) : m_code(code) {}
    MJMidiErrorException(const MJMidiErrorException&) = default;
    MJMidiErrorException& operator=(const MJMidiErrorException&) = default;

    int GetCode() const { return m_code; }
    void Report() override;

private:
    int m_code;
};

class MJFileIOErrorException : public MJException
{
public:
    explicit MJFileIOErrorException(int code) : m_code(code) {}
    MJFileIOErrorException(const MJFileIOErrorException&) = default;
    MJFileIOErrorException& operator=(const MJFileIOErrorException&) = default;

    int GetCode() const { return m_code; }
    void Report() override;

private:
    int m_code;
};
