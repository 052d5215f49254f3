/* The library the second stand-in shell needs, to test what the launcher says when it is gone. */
__declspec(dllexport) int zolixNeeded(void)
{
    return 1;
}
