// Refers to nothing of qnlib on purpose: whatever of it ends up in this program got
// there through the link line alone, as in the application.
int main()
{
    return 0;
}
